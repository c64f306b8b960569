#pragma once
// The check for a newer build: a connection test to the update server, the download of the
// small update description into Updates/tqupdate.upd, and the reading of its three values. The
// server is a setting ("https://host" by default; empty turns the check off). Only a reply with
// status 200 of at most 16 KiB is used; every failure on the way counts as no connection.
// Nothing downloaded is run or unpacked, and the package address is the program's own.

#include "platform/Http.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLabel;

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxDescriptionBytes = 16 * 1024;
    static constexpr int ValueLength = 49;  // longer values are cut
    static constexpr int TransferTimeoutMs = 10000;

    // The values of a description; a value that was missing or empty is nothing.
    struct Description {
        std::optional<QString> version;
        std::optional<QString> build;
        std::optional<QString> buildDescription;
    };

    // The update server ("scheme://host[:port]"), or "" when the check is off.
    static QString server();
    static QString descriptionUrl();
    static QString packageUrl();
    static QString updateInfoFile();
    // Reads the description file: "Value" of sections "Version", "Build" and "Beta Version"
    // ("0" when that section or key is missing); never runs anything from it.
    static Description readDescription(const QString& path);
    // Whether the available build (its leading number; none counts as 0) is above our own.
    static bool isNewer(const QString& ownBuild, const QString& availableBuild);
    // Puts each value that was read into its label; the others keep their text.
    static void showDescription(const Description& description, QLabel& version, QLabel& build, QLabel& buildDescription);

    explicit UpdateCheck(int connectTimeoutMs, QObject* parent = nullptr);
    ~UpdateCheck() override;

    int connectTimeoutMs;
    int transferTimeoutMs = TransferTimeoutMs;

    // Starts a check; finished() follows from the event loop.
    void start();
    // Ends a check under way; finished() does not follow.
    void abort();
    bool running() const { return running_; }

    // After finished(): whether the description was fetched, and its values.
    bool connected() const { return connected_; }
    const Description& description() const { return description_; }

signals:
    void finished();

private:
    void connectedTo(bool ok);
    void received(const platform::Http::Body& body);
    void end(bool connected);
    void retireRequest();

    std::unique_ptr<platform::HttpRequest> request_;
    bool running_ = false;
    bool connected_ = false;
    Description description_;
};
