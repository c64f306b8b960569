/*
 * Turns a target into an address the desktop may open, and builds the About box. urlFor accepts an
 * existing absolute path, an http(s) address with a host, or a mailto link with an address. open()
 * hands only those to QDesktopServices, with the end signals unblocked for whatever program that
 * starts. about() puts the system description above the program's name and its text.
 */
#include "platform/DesktopShell.h"

#include "platform/EndSignals.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QSysInfo>

namespace platform {

std::optional<QUrl> DesktopShell::urlFor(const QString& target)
{
    // A leading slash means a local path, taken only when it exists. Anything else must parse as
    // one of the accepted addresses.
    if (target.startsWith(u'/')) {
        if (!QFileInfo::exists(target))
            return std::nullopt;
        return QUrl::fromLocalFile(target);
    }

    const QUrl url(target.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if ((scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return url;
    if (scheme == u"mailto" && !url.path().isEmpty())
        return url;
    return std::nullopt;
}

bool DesktopShell::open(const QString& target)
{
    const auto url = urlFor(target);
    if (!url)
        return false;
    // Lives through openUrl, so the program started from here does not inherit the blocked end
    // signals.
    const StartedProgramSignals asTheSystemGivesThem;
    return QDesktopServices::openUrl(*url);
}

QStringList DesktopShell::systemDescription()
{
    return {QSysInfo::prettyProductName(),
            QStringLiteral("Kernel: %1 %2").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion()),
            QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()))};
}

void DesktopShell::about(QWidget* owner, const QString& programName, const QString& extraText,
                         const QIcon& icon)
{
    QMessageBox box(owner);
    box.setWindowTitle(QObject::tr("About %1").arg(programName));
    box.setTextFormat(Qt::PlainText);
    QString extra = extraText;
    // CRLF line ends become single newlines in the plain-text box.
    extra.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(systemDescription().join(u'\n') + QStringLiteral("\n\n") + programName + QStringLiteral("\n")
                + extra);
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(48, 48));
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace platform
