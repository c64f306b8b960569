#pragma once
// The help command family and the Preferences item, the same in every window that carries them:
// Report A Bug, Check For Latest Updates, the maker's home page, About Windows, About and
// Preferences. Each is a one-line command; only the owner window differs.

#include <QString>
#include <functional>

class QWidget;

namespace rt {
class MenuSet;
}

namespace help_commands {

// The maker's addresses.
inline const QString WebSite = QStringLiteral("https://www.marbleknot.example/");
inline const QString ContactMail = QStringLiteral("mailto:tonequill@marbleknot.example?SUBJECT=Tonequill");
inline const QString BugReportMail =
    QStringLiteral("mailto:bugs@marbleknot.example?SUBJECT=Tonequill%20Bug%20Report");

// Runs a command on behalf of its window (a window that must outlive its modal dialogs wraps it).
using Runner = std::function<void(const std::function<void()>&)>;

// Binds the items of the family that the window's menus hold; the About Windows item is named
// aboutWindowsItem there.
void Bind(rt::MenuSet& menus, QWidget& owner, const QString& aboutWindowsItem = QStringLiteral("mnuAboutWindows"),
          Runner run = {});

void Report_A_Bug(QWidget& owner);
void Check_For_Latest_Updates();
void Homepage(QWidget& owner);
void About();
void Preferences();

}  // namespace help_commands
