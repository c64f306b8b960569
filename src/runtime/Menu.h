#pragma once
// Menus built from one table per window (see MenuTable.h). Each item is a MenuItem, a QObject
// whose objectName is the item's name and whose parent is the owning window, so any window can
// find another's item by name.
// - click() runs the item's command directly, whatever its Enabled state (code calling the command).
// - The user's choice runs the command only while the item and its parents are enabled and visible.
// - Setting Checked by code runs no command, and a user's choice never toggles the check by itself:
//   the command decides.
// - Separators are items too, so they can be hidden.

#include "runtime/MenuTable.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace rt {

class MenuItem : public QObject {
    Q_OBJECT
public:
    MenuItem(const MenuEntry& entry, QWidget* owner);

    QString name() const { return objectName(); }
    // The caption with "&" marks and the legend after a tab, as shown.
    QString Caption() const;
    // A caption holding a tab replaces caption and legend; one without keeps the current legend.
    void setCaption(const QString& caption);
    // The legend after the tab ("" for none).
    QString legend() const;

    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    bool Checked() const;
    void setChecked(bool checked);

    bool isSeparator() const;
    bool isSubMenu() const;
    QAction* action() const;
    QMenu* subMenu() const;  // null unless the item holds a sub-menu
    MenuItem* parentItem() const;

    // Runs the command whatever the item's state.
    void click();
    // The command run by click() and by the user's choice.
    void onClick(std::function<void()> command);

signals:
    void Click();

private:
    friend class MenuSet;
    void applyText(const QString& text);
    QString text_;  // the caption as set, legend included
    QAction* action_ = nullptr;
    QMenu* subMenu_ = nullptr;
    MenuItem* parentItem_ = nullptr;
    std::function<void()> command_;
    bool checked_ = false;
    void userChose();
    void makeSubMenu(QWidget* owner);
};

class MenuSet : public QObject {
    Q_OBJECT
public:
    // Builds every row of the table. Top-level rows go to the bar when one is given;
    // otherwise they are pop-up menus only.
    MenuSet(QWidget* owner, std::span<const MenuEntry> table, QMenuBar* bar = nullptr);

    // The item of that name; null when there is none.
    MenuItem* item(const QString& name) const;
    // The item of that name; the name must exist (std::out_of_range otherwise).
    MenuItem& operator[](const QString& name) const;
    const std::vector<MenuItem*>& items() const { return items_; }

    // Opens a menu at the pointer (or at pos, in screen coordinates, when given), with defaultItem
    // shown in bold, and waits for the choice; a chosen item's command has run when it returns.
    // Items in hide are hidden while it is open and then get back the visibility they had,
    // whatever was chosen. The menu's own state does not gate the items chosen from it.
    void popup(const QString& menuName, const QString& defaultItem = {}, const QStringList& hide = {},
               const QPoint* pos = nullptr);
    // Tests replace the blocking menu loop: called with the menu instead of exec(); an empty
    // runner restores exec().
    static void setPopupRunner(std::function<void(QMenu*)> runner);

private:
    std::vector<MenuItem*> items_;
    QHash<QString, MenuItem*> byName_;
};

}  // namespace rt
