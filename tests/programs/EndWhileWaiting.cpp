// A program that ends the way the player does when the desktop asks, while its window's thread
// waits in a read from a disk that stopped answering (the read gate holds it for good).
// Arguments: the end's limit in seconds, a file to read, and a file in which "waiting" is
// written once the read waits. Its status is WaitStatus if its event loop ever ran Exit.

#include "platform/EndSignals.h"
#include "platform/FileBlocks.h"
#include "shell/ProgramEnd.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

namespace {

constexpr int WaitStatus = 3;

QByteArray& recordFile()
{
    static auto* path = new QByteArray;
    return *path;
}

void waitForGood(const char*)
{
    QFile record(QString::fromLocal8Bit(recordFile()));
    if (record.open(QIODevice::WriteOnly))
        record.write("waiting");
    record.close();
    static std::mutex mutex;
    static std::condition_variable never;
    std::unique_lock lock(mutex);
    never.wait(lock, [] { return false; });
}

}  // namespace

int main(int argc, char** argv)
{
    platform::holdEndSignals();
    if (argc != 4)
        return EXIT_FAILURE;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ProgramEnd end(std::chrono::seconds(std::atoi(argv[1])));
    end.startUpDone();
    const QString path = QString::fromLocal8Bit(argv[2]);
    recordFile() = argv[3];
    platform::FileBlocks::setReadGate(&waitForGood);
    QTimer::singleShot(0, &application, [&path] {
        platform::FileBlocks file(path);
        file.at(0, 4);
    });
    const int status = QApplication::exec();
    return end.finish(status == 0 ? WaitStatus : status);
}
