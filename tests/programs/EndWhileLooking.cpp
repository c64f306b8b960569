// A program that ends the way the player's main ends while a player still looks at a song on a
// thread of its own. Arguments: the song, the file to record in, and "held" (the look waits in
// its first read, as on a disk that stopped answering, until main has returned), "free", or
// "reading" (no look: work of ours sits in a read of a stdio stream that never answers, as a
// library's read of a file on such a disk does). Its status is EndStatus unless something failed;
// once main has returned, it records whether a read of ours came after main.

#include "platform/FileBlocks.h"
#include "platform/MediaControl.h"
#include "platform/MediaModule.h"
#include "platform/WorkTicket.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

constexpr int EndStatus = 3;
constexpr std::chrono::seconds Patience{30};

struct Reads {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int waiting = 0;
    bool mainReturned = false;
    bool afterMain = false;
};

Reads& reads()
{
    static auto* state = new Reads;  // used after main
    return *state;
}

QByteArray& recordFile()
{
    static auto* path = new QByteArray;
    return *path;
}

void passGate(const char*)
{
    Reads& r = reads();
    std::unique_lock lock(r.mutex);
    ++r.waiting;
    r.changed.notify_all();
    r.changed.wait(lock, [&r] { return !r.held; });
    --r.waiting;
    if (r.mainReturned) {
        r.afterMain = true;
        r.changed.notify_all();
    }
}

// Main has returned: a read held until now is let go, as a disk that answers again lets it.
void afterMain()
{
    Reads& r = reads();
    bool readAfterMain;
    {
        std::unique_lock lock(r.mutex);
        r.mainReturned = true;
        r.held = false;
        r.changed.notify_all();
        // Only a read that waits at the gate can come now.
        readAfterMain = r.waiting > 0 && r.changed.wait_for(lock, Patience, [&r] { return r.afterMain; });
    }
    QFile record(QString::fromLocal8Bit(recordFile()));
    if (record.open(QIODevice::WriteOnly))
        record.write(readAfterMain ? "read after main" : "nothing after main");
}

// Work of ours reads a pipe that nobody writes, holding its stream's lock; true once it does.
bool readForEver()
{
    int ends[2];
    if (::pipe(ends) != 0)
        return false;
    std::FILE* stream = ::fdopen(ends[0], "r");
    if (!stream)
        return false;
    platform::detachWork([stream] {
        char byte;
        [[maybe_unused]] const std::size_t read = std::fread(&byte, 1, 1, stream);
    });
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (::ftrylockfile(stream) == 0) {
        ::funlockfile(stream);
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return EXIT_FAILURE;
    std::atexit(&afterMain);
    QCoreApplication application(argc, argv);
    recordFile() = argv[2];
    const bool held = qstrcmp(argv[3], "held") == 0;
    reads().held = held;
    platform::FileBlocks::setReadGate(&passGate);
    if (qstrcmp(argv[3], "reading") == 0)
        return readForEver() ? platform::endOfWork(EndStatus) : EXIT_FAILURE;
    platform::useLinkedMedia(platform::linkedMediaEntryPoints());

    std::unique_ptr<platform::MediaControl> player(platform::linkedMediaEntryPoints().makeMediaControl());
    if (!player->setFileName(QString::fromLocal8Bit(argv[1])))
        return EXIT_FAILURE;
    if (held) {
        Reads& r = reads();
        std::unique_lock lock(r.mutex);
        if (!r.changed.wait_for(lock, Patience, [&r] { return r.waiting > 0; }))
            return EXIT_FAILURE;
    } else {
        // The look is over once the play time has come back.
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (player->duration() <= 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return EXIT_FAILURE;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
    }
    player.reset();
    return platform::endOfWork(EndStatus);
}
