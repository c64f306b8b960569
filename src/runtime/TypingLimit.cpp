#include "runtime/TypingLimit.h"

#include <QLineEdit>
#include <QValidator>

namespace rt {

namespace {

// The validator sees the text an edit would give. The line edit keeps a refused edit only when
// the program set the text, so a program's long text stays; the user's edits are undone when
// they grow the text past the limit.
class TypingLimitValidator : public QValidator {
public:
    TypingLimitValidator(QLineEdit& box, int maxLength) : QValidator(&box), maxLength_(maxLength)
    {
        connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) { length_ = text.size(); });
    }

    State validate(QString& input, int&) const override
    {
        return input.size() > maxLength_ && input.size() > length_ ? Invalid : Acceptable;
    }

private:
    int maxLength_;
    qsizetype length_ = 0;
};

}  // namespace

void limitTyping(QLineEdit& box, int maxLength)
{
    box.setValidator(new TypingLimitValidator(box, maxLength));
}

}  // namespace rt
