/*
 * Reads song tags on detached threads and hands each result back through a shared link, where the
 * shared TagCache takes it and looked reports the path. underWay_ keeps a path from being asked
 * for twice while a look is running. Each thread holds its own copy of the link, and the
 * destructor cuts that link.
 */
#include "common/TagLooks.h"

#include "common/TagCache.h"
#include "common/clsMP3Info.h"
#include "platform/FileBlocks.h"
#include "platform/FileLook.h"
#include "platform/PostLink.h"

#include <QCoreApplication>
#include <QPointer>
#include <system_error>
#include <thread>

namespace tagcache {

struct TagLooks::Link : platform::PostLink<TagLooks> {};

TagLooks::TagLooks(QObject* parent) : QObject(parent), link_(std::make_shared<Link>())
{
    link_->target = this;
}

TagLooks::~TagLooks()
{
    link_->cut();
}

void TagLooks::ask(const QString& path)
{
    // Non-MPEG paths have no tag, and a path that is under way is not asked again until its result
    // lands.
    if (!clsMP3Info::Has_MPEG_Name(path) || underWay_.contains(path))
        return;
    underWay_.insert(path);
    // The trusted stamp is read here, before the thread starts, so the thread never touches the
    // cache.
    const auto trusted = shared().trustedStamp(path);
    const auto look = [link = link_, path, trusted] {
        platform::FileLook found;
        found.path = path;
        platform::FileBlocks file(path);
        bool gone = !file.isRegular();
        // An unchanged file's tag is trusted without reading it again.
        const bool unchanged = !gone && trusted && trusted->first == file.size() && trusted->second == file.modifiedNs();
        if (!gone && !unchanged)
            gone = !platform::lookAtEnd(file, found);
        link->post([found, gone, unchanged](TagLooks& self) {
            self.underWay_.remove(found.path);
            // An unchanged file leaves the cache as it is and emits nothing.
            if (unchanged)
                return;
            if (gone)
                shared().missing(found.path);
            else
                shared().take(found);
            emit self.looked(found.path);
        });
    };
    try {
        std::thread(look).detach();
    } catch (const std::system_error&) {
        // No thread to be had: asked again with the next tick or click.
        underWay_.remove(path);
    }
}

void TagLooks::land(const platform::FileLook& look)
{
    shared().take(look);
    if (look.lastBytes)
        emit looked(look.path);
}

TagLooks& looks()
{
    static QPointer<TagLooks> program;
    // The object is made on first use and parented to the application. The QPointer turns null
    // once it is deleted, so a new one is made then.
    if (!program)
        program = new TagLooks(QCoreApplication::instance());
    return *program;
}

}  // namespace tagcache
