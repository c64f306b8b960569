/*
 * Runs the update check as a chain of asynchronous steps on the event loop. start() asks the HTTP
 * service for a connection test; connectedTo() then fetches the description with a size cap;
 * received() writes it into the data folder and reads it back; end() records the outcome and emits
 * finished(). request_ holds the one request under way. It is replaced at each step and retired
 * through the event loop, because each step runs inside the previous request's callback. The
 * static helpers derive the addresses from the server setting and parse the description file
 * section by section.
 */
#include "shell/UpdateCheck.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "common/WholeFile.h"
#include "common/modCodingPlatform.h"
#include "runtime/Conversions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QUrl>

namespace {

const QString DefaultServer = QStringLiteral("https://www.marbleknot.example");

QUrl serverUrl()
{
    // The setting must be a bare http or https address with a host. A path other than "/", a
    // query, a fragment or user info each give an empty URL, which turns the check off.
    const QString text = app::settings().get(keys::Settings, keys::UpdateServer, DefaultServer).trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (text.isEmpty() || !url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http")
        || !(url.path().isEmpty() || url.path() == u"/") || url.hasQuery() || url.hasFragment()
        || !url.userInfo().isEmpty())
        return {};
    return url;
}

}  // namespace

QString UpdateCheck::server()
{
    const QUrl url = serverUrl();
    return url.isEmpty() ? QString() : url.adjusted(QUrl::RemovePath).toString();
}

QString UpdateCheck::descriptionUrl()
{
    const QString base = server();
    return base.isEmpty() ? QString() : base + QStringLiteral("/updates/tqupdate.upd");
}

QString UpdateCheck::packageUrl()
{
    const QString base = server();
    return base.isEmpty() ? QString() : base + QStringLiteral("/tonequill.zip");
}

QString UpdateCheck::updateInfoFile()
{
    // The downloaded file is kept under the program's data folder.
    return app::paths().dataFolder() + QStringLiteral("/Updates/tqupdate.upd");
}

UpdateCheck::Description UpdateCheck::readDescription(const QString& path)
{
    QString text;
    // A missing or unreadable file leaves text empty. Version and build are then absent, and the
    // build description is "0".
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(file.read(MaxDescriptionBytes));
    }
    // The first "Value" of each section, as a profile reader finds it; names ignore case.
    auto value = [&text](const QString& section) -> std::optional<QString> {
        bool inSection = false;
        for (const QString& rawLine : text.split(u'\n')) {
            const QString line = rawLine.trimmed();
            if (line.startsWith(u'[')) {
                const qsizetype close = line.indexOf(u']');
                // Any later header ends the section, so only the first "Value" inside the named
                // section counts. "[ build ]" matches "Build".
                inSection = close > 0 && line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
                continue;
            }
            const qsizetype equals = line.indexOf(u'=');
            // A line with '=' as its first character has no name and is passed over.
            if (inSection && equals > 0 && line.left(equals).trimmed().compare(u"Value", Qt::CaseInsensitive) == 0)
                return line.mid(equals + 1).trimmed().left(ValueLength).trimmed();
        }
        return std::nullopt;
    };
    auto nonEmpty = [](const std::optional<QString>& v) { return v && !v->isEmpty() ? v : std::nullopt; };
    Description description;
    description.version = nonEmpty(value(QStringLiteral("Version")));
    description.build = nonEmpty(value(QStringLiteral("Build")));
    // A missing Beta Version section reads as "0", but one whose value is empty reads as nothing.
    description.buildDescription = nonEmpty(value(QStringLiteral("Beta Version")).value_or(QStringLiteral("0")));
    return description;
}

bool UpdateCheck::isNewer(const QString& ownBuild, const QString& availableBuild)
{
    // Own "120" against available "121" is newer. An available text with no number counts as 0, so
    // it is never newer than a positive build.
    return rt::leadingNumber(ownBuild).value_or(0) < rt::leadingNumber(availableBuild).value_or(0);
}

void UpdateCheck::showDescription(const Description& description, QLabel& version, QLabel& build,
                                  QLabel& buildDescription)
{
    const std::pair<const std::optional<QString>&, QLabel&> values[] = {
        {description.version, version}, {description.build, build}, {description.buildDescription, buildDescription}};
    for (const auto& [value, label] : values) {
        label.setTextFormat(Qt::PlainText);  // downloaded text is never markup
        if (value)
            label.setText(*value);
    }
}

UpdateCheck::UpdateCheck(int connectTimeout, QObject* parent) : QObject(parent), connectTimeoutMs(connectTimeout) {}

UpdateCheck::~UpdateCheck() = default;

void UpdateCheck::start()
{
    // A check already under way is ended first, as abort() ends it, before the state is reset.
    abort();
    running_ = true;
    connected_ = false;
    description_ = {};
    const QUrl url = serverUrl();
    platform::Http* http = app::services().http.get();
    if (url.isEmpty() || !http) {
        // Answered from the event loop, as every other outcome.
        QTimer::singleShot(0, this, [this] {
            if (running_ && !request_)
                end(false);
        });
        return;
    }
    // An address with no port takes the scheme's usual port, 443 or 80.
    const quint16 port = quint16(url.port(url.scheme().toLower() == u"https" ? 443 : 80));
    request_ = http->connect(url.host(), port, connectTimeoutMs, [this](bool ok) { connectedTo(ok); });
}

void UpdateCheck::abort()
{
    running_ = false;
    request_.reset();
}

void UpdateCheck::connectedTo(bool ok)
{
    if (!ok) {
        end(false);
        return;
    }
    // No older description may be read after a failed download.
    const QString path = updateInfoFile();
    // The folder is made if it is missing, and the old file is deleted, before the download
    // starts.
    QDir().mkpath(QFileInfo(path).absolutePath());
    modCodingPlatform::Delete_File(path);
    // The connection request is still inside its own callback here, so it is retired rather than
    // destroyed.
    retireRequest();
    request_ = app::http().get(descriptionUrl(), transferTimeoutMs, MaxDescriptionBytes,
                               [this](const platform::Http::Body& body) { received(body); });
}

void UpdateCheck::received(const platform::Http::Body& body)
{
    // An empty Body stands for a download that failed or whose reply was not used.
    if (!body) {
        end(false);
        return;
    }
    // The description is written to disk first and then read back, so the values shown are the
    // file's.
    if (!wholefile::write(updateInfoFile(), *body)) {
        end(false);
        return;
    }
    description_ = readDescription(updateInfoFile());
    end(true);
}

void UpdateCheck::end(bool connected)
{
    // running_ is cleared before finished(), so that receivers see the check as over and may start
    // another.
    connected_ = connected;
    running_ = false;
    retireRequest();
    emit finished();
}

// Moves request_ out at once, leaving it empty, and keeps the request alive in a no-op lambda
// queued on this object. The request is destroyed after that lambda runs, outside its own
// callback.
void UpdateCheck::retireRequest()
{
    // The request's own answer is running: it goes once that returns.
    if (request_)
        QTimer::singleShot(0, this, [old = std::shared_ptr<platform::HttpRequest>(std::move(request_))] {});
}
