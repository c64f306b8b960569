#pragma once
// Looks at song files' tags off the window's thread. The window shows what the tag cache keeps
// and asks for a look now and then; the look reads the file's size and time, and its last bytes
// only when they changed or were never read. A file whose disk stopped answering holds only its
// own look, and a file is looked at once at a time, however often it is asked for.

#include <QObject>
#include <QSet>
#include <QString>
#include <memory>

namespace platform {
struct FileLook;
}

namespace tagcache {

class TagLooks : public QObject {
    Q_OBJECT
public:
    explicit TagLooks(QObject* parent = nullptr);
    ~TagLooks() override;

    // Looks at the file unless a look at it is under way. Files that hold no tag are not read.
    void ask(const QString& path);
    // What a look made elsewhere (the player's own, as it loads a song) found: kept in the cache.
    void land(const platform::FileLook& look);

signals:
    // The cache holds what a look at the file found (the file may also be gone).
    void looked(const QString& path);

private:
    struct Link;
    std::shared_ptr<Link> link_;
    QSet<QString> underWay_;
};

// The program's looks, made with the application object on first use.
TagLooks& looks();

}  // namespace tagcache
