/*
 * Binds the help commands to the menu items of their names and implements each one as a single
 * call that opens an address or shows a dialog modally.
 */
#include "shell/HelpCommands.h"

#include "common/modCodingPlatform.h"
#include "runtime/Menu.h"
#include "shell/FrmAbout.h"
#include "shell/FrmCheckForUpdates.h"
#include "shell/FrmPreferences.h"

namespace help_commands {

void Bind(rt::MenuSet& menus, QWidget& owner, const QString& aboutWindowsItem, Runner run)
{
    QWidget* window = &owner;
    // The commands capture a pointer to the owner, so the owner must outlive the menu items they
    // are bound to.
    const std::pair<QString, std::function<void()>> commands[] = {
        {QStringLiteral("mnuReportABug"), [window] { Report_A_Bug(*window); }},
        {QStringLiteral("mnuCheckForLatestUpdates"), [] { Check_For_Latest_Updates(); }},
        {QStringLiteral("mnuHomepage"), [window] { Homepage(*window); }},
        {aboutWindowsItem, [window] { modCodingPlatform::Show_About_Windows(*window); }},
        {QStringLiteral("mnuAbout"), [] { About(); }},
        {QStringLiteral("mnuPreferences"), [] { Preferences(); }},
    };
    for (const auto& [name, command] : commands) {
        // A name that the window's menus do not hold is skipped.
        rt::MenuItem* item = menus.item(name);
        if (!item)
            continue;
        // With a Runner, each click hands the command to it; the command is copied into the click
        // handler because this table ends when Bind returns.
        if (run)
            item->onClick([run, command = command] { run(command); });
        else
            item->onClick(command);
    }
}

void Report_A_Bug(QWidget& owner)
{
    modCodingPlatform::Shell_Open_File(&owner, BugReportMail, 1);
}

void Check_For_Latest_Updates()
{
    FrmCheckForUpdates check;
    modCodingPlatform::Show_Form_Modal(check);
}

void Homepage(QWidget& owner)
{
    modCodingPlatform::Shell_Open_File(&owner, WebSite, 3);
}

void About()
{
    FrmAbout about;
    modCodingPlatform::Show_Form_Modal(about);
}

void Preferences()
{
    FrmPreferences preferences;
    modCodingPlatform::Show_Form_Modal(preferences);
}

}  // namespace help_commands
