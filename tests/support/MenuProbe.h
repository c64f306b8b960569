#pragma once
// What a pop-up menu showed, for tests that replace the menu loop (rt::MenuSet::setPopupRunner).

#include <QAction>
#include <QMenu>
#include <QString>

namespace testing_support {

// The default item's caption, "|", then every visible item's caption followed by ","; captions
// without their key legends, separators left out.
inline QString shownMenu(const QMenu* menu)
{
    const auto caption = [](const QAction* action) { return action->text().section(u'\t', 0, 0); };
    QString shown = (menu->defaultAction() ? caption(menu->defaultAction()) : QString()) + u'|';
    for (const QAction* action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            shown += caption(action) + u',';
    }
    return shown;
}

}  // namespace testing_support
