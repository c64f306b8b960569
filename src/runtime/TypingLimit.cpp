#include "runtime/TypingLimit.h"

#include <QLineEdit>
#include <QObject>

namespace rt {

namespace {

// Follows the box's text; a user's edit that grows it past the limit is taken back. A text the
// program sets is not an edit, so it stays whole however long it is.
class TypingLimiter : public QObject {
public:
    TypingLimiter(QLineEdit& box, int maxLength) : QObject(&box), box_(box), maxLength_(maxLength)
    {
        text_ = box.text();
        // The box's own text, not the signal's: a change taken back within an edit still reports
        // the text it had made.
        connect(&box, &QLineEdit::textChanged, this, [this] {
            const QString text = box_.text();
            if (text == text_)
                return;
            previous_ = text_;
            text_ = text;
        });
        connect(&box, &QLineEdit::textEdited, this, [this](const QString& text) { edited(text); });
    }

private:
    void edited(const QString& text)
    {
        // textChanged may come before or after textEdited: the text before the edit is the one
        // that differs from the edited text.
        const QString before = text_ == text ? previous_ : text_;
        if (text.size() <= maxLength_ || text.size() <= before.size())
            return;
        const int cursor = box_.cursorPosition() - int(text.size() - before.size());
        box_.setText(before);
        box_.setCursorPosition(cursor);
    }

    QLineEdit& box_;
    int maxLength_;
    QString text_;
    QString previous_;
};

}  // namespace

void limitTyping(QLineEdit& box, int maxLength)
{
    new TypingLimiter(box, maxLength);
}

}  // namespace rt
