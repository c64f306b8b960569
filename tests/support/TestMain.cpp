#include "platform/GstInit.h"
#include "platform/MediaModule.h"
#include "platform/WorkTicket.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Run once before the tests: GStreamer builds its registry on first use, for seconds on a
    // fresh machine, which no test's time bound should count.
    if (argc == 2 && std::strcmp(argv[1], "--warm-gstreamer") == 0) {
        platform::ensureGstInitialized();
        return 0;
    }
    // The tests link the media code; only the program loads it as a module.
    platform::useLinkedMedia(platform::linkedMediaEntryPoints());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The tests leave players' work running on threads of its own, as the program does.
    return platform::endOfWork(RUN_ALL_TESTS());
}
