#include "runtime/Menu.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QWidget>
#include <stdexcept>

namespace rt {

namespace {

const QChar LegendSeparator = u'\t';

// The menu a pop-up shows: its own state does not gate the items chosen from it (a window's
// pop-up menus are often hidden from its menu bar).
const MenuItem* popupRoot = nullptr;

std::function<void(QMenu*)>& popupRunner()
{
    static std::function<void(QMenu*)> runner;
    return runner;
}

}  // namespace

MenuItem::MenuItem(const MenuEntry& entry, QWidget* owner) : QObject(owner)
{
    setObjectName(QString::fromUtf8(entry.name));
    action_ = new QAction(owner);
    QString text = QString::fromUtf8(entry.caption);
    const QString legendText = QString::fromUtf8(entry.legend);
    if (!legendText.isEmpty())
        text += LegendSeparator + legendText;
    applyText(text);
    const QString shortcut = QString::fromUtf8(entry.shortcut);
    if (!shortcut.isEmpty()) {
        action_->setShortcut(QKeySequence(shortcut));
        // The window holds the action too, so its key works while the window is active and the
        // menu is closed.
        if (owner)
            owner->addAction(action_);
    }
    connect(action_, &QAction::triggered, this, &MenuItem::userChose);
}

void MenuItem::makeSubMenu(QWidget* owner)
{
    if (subMenu_)
        return;
    subMenu_ = new QMenu(owner);
    subMenu_->setSeparatorsCollapsible(false);  // separators are hidden by name, never by Qt
    QAction* menuAction = subMenu_->menuAction();
    menuAction->setText(text_);
    menuAction->setEnabled(action_->isEnabled());
    menuAction->setVisible(action_->isVisible());
    delete action_;
    action_ = menuAction;
}

QString MenuItem::Caption() const
{
    return text_;
}

void MenuItem::applyText(const QString& text)
{
    text_ = text;
    // A separator shows no text: some styles would draw it as a titled section.
    const bool separator = !subMenu_ && text == QStringLiteral("-");
    action_->setSeparator(separator);
    action_->setText(separator ? QString() : text);
}

void MenuItem::setCaption(const QString& caption)
{
    QString text = caption;
    if (!caption.contains(LegendSeparator)) {
        const QString current = legend();
        if (!current.isEmpty())
            text += LegendSeparator + current;
    }
    applyText(text);
}

QString MenuItem::legend() const
{
    const qsizetype tab = text_.indexOf(LegendSeparator);
    return tab < 0 ? QString() : text_.mid(tab + 1);
}

bool MenuItem::Enabled() const
{
    return action_->isEnabled();
}

void MenuItem::setEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}

bool MenuItem::Visible() const
{
    return action_->isVisible();
}

void MenuItem::setVisible(bool visible)
{
    action_->setVisible(visible);
}

bool MenuItem::Checked() const
{
    return checked_;
}

void MenuItem::setChecked(bool checked)
{
    checked_ = checked;
    // Checkable only while checked: an unchecked item shows no empty check box.
    if (checked) {
        action_->setCheckable(true);
        action_->setChecked(true);
    } else {
        action_->setChecked(false);
        action_->setCheckable(false);
    }
}

bool MenuItem::isSeparator() const
{
    return action_->isSeparator();
}

bool MenuItem::isSubMenu() const
{
    return subMenu_ != nullptr;
}

QAction* MenuItem::action() const
{
    return action_;
}

QMenu* MenuItem::subMenu() const
{
    return subMenu_;
}

MenuItem* MenuItem::parentItem() const
{
    return parentItem_;
}

void MenuItem::click()
{
    if (command_)
        command_();
    emit Click();
}

void MenuItem::onClick(std::function<void()> command)
{
    command_ = std::move(command);
}

void MenuItem::userChose()
{
    // Qt toggled a checkable action on its own; the check mark is the command's business.
    if (action_->isChecked() != checked_)
        action_->setChecked(checked_);
    for (const MenuItem* item = this; item && item != popupRoot; item = item->parentItem_) {
        if (!item->Enabled() || !item->Visible())
            return;
    }
    click();
}

MenuSet::MenuSet(QWidget* owner, std::span<const MenuEntry> table, QMenuBar* bar) : QObject(owner)
{
    QSet<QString> parents;
    for (const MenuEntry& entry : table) {
        if (entry.parent && *entry.parent)
            parents.insert(QString::fromUtf8(entry.parent));
    }
    items_.reserve(table.size());
    for (const MenuEntry& entry : table) {
        auto* item = new MenuItem(entry, owner);
        const QString parentName = QString::fromUtf8(entry.parent ? entry.parent : "");
        const bool topLevel = parentName.isEmpty();
        // A top-level row without a bar is a pop-up menu even when it has no rows yet.
        if (parents.contains(item->name()) || (topLevel && !bar))
            item->makeSubMenu(owner);
        if (topLevel) {
            if (bar) {
                if (item->subMenu_)
                    bar->addMenu(item->subMenu_);
                else
                    bar->addAction(item->action_);
            }
        } else if (MenuItem* parent = byName_.value(parentName); parent && parent->subMenu_) {
            item->parentItem_ = parent;
            parent->subMenu_->addAction(item->action_);
        } else {
            qWarning("Menu item %s: its parent %s is not listed before it", entry.name, entry.parent);
        }
        items_.push_back(item);
        byName_.insert(item->name(), item);
    }
}

MenuItem* MenuSet::item(const QString& name) const
{
    return byName_.value(name, nullptr);
}

MenuItem& MenuSet::operator[](const QString& name) const
{
    MenuItem* found = item(name);
    if (!found)
        throw std::out_of_range("no menu item named " + name.toStdString());
    return *found;
}

void MenuSet::popup(const QString& menuName, const QString& defaultItem, const QStringList& hide, const QPoint* pos)
{
    MenuItem* root = item(menuName);
    if (!root || !root->subMenu())
        return;
    QMenu* menu = root->subMenu();

    struct Hidden {
        QPointer<MenuItem> item;
        bool wasVisible;
    };
    std::vector<Hidden> hidden;
    hidden.reserve(hide.size());
    for (const QString& name : hide) {
        if (MenuItem* it = item(name)) {
            hidden.push_back({it, it->Visible()});
            it->setVisible(false);
        }
    }
    const MenuItem* defaultEntry = defaultItem.isEmpty() ? nullptr : item(defaultItem);
    QPointer<QAction> defaultAction = defaultEntry ? defaultEntry->action() : nullptr;
    menu->setDefaultAction(defaultAction);
    // The style draws the default item in bold but the menu measures it in its own font, which
    // cuts the caption short: the item carries the bold font while the menu is open.
    const QFont defaultFont = defaultAction ? defaultAction->font() : QFont();
    if (defaultAction) {
        QFont bold = defaultFont;
        bold.setBold(true);
        defaultAction->setFont(bold);
    }
    const MenuItem* outerRoot = popupRoot;
    popupRoot = root;
    QPointer<QMenu> guardedMenu = menu;

    // Whatever the command did (even throwing), the menu is whole again afterwards.
    const auto restore = qScopeGuard([&] {
        popupRoot = outerRoot;
        if (guardedMenu)
            guardedMenu->setDefaultAction(nullptr);
        if (defaultAction)
            defaultAction->setFont(defaultFont);
        for (const Hidden& h : hidden) {
            if (h.item)
                h.item->setVisible(h.wasVisible);
        }
    });
    if (popupRunner())
        popupRunner()(menu);
    else
        menu->exec(pos ? *pos : QCursor::pos());
}

void MenuSet::setPopupRunner(std::function<void(QMenu*)> runner)
{
    popupRunner() = std::move(runner);
}

}  // namespace rt
