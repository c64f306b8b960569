// The parts the program loads on first use: it starts without their libraries, loads them from
// its modules, and goes on without them (with failed opens) when a module is missing or broken.

#include "platform/DeferredHttp.h"
#include "platform/DeferredLinePrinter.h"
#include "platform/FileBlocks.h"
#include "platform/MediaModule.h"
#include "platform/WebEnginePane.h"
#include "runtime/MessageText.h"
#include "support/Doubles.h"
#include "support/EnvironmentOverride.h"
#include "support/ExtraDoubles.h"
#include "support/Fixtures.h"
#include "support/MediaFixtures.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <unistd.h>

using platform::MediaControl;
using namespace testing_support;

namespace {

const QString ModuleFolder = QStringLiteral(TONEQUILL_MODULE_FOLDER);

// The program's libraries: Qt's widgets, and nothing of what its modules bring.
TEST(Modules, TheProgramLinksNoneOfTheirLibraries)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(TONEQUILL_PROGRAM)});
    ASSERT_TRUE(ldd.waitForFinished(60000));
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(libraries.contains(QLatin1String("libQt6Widgets"))) << libraries.toStdString();
    for (const char* library : {"WebEngine", "libgstreamer", "libgstpbutils", "libtag.so", "libQt6PrintSupport", "libQt6Network"})
        EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library << " in\n" << libraries.toStdString();
}

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The files of the libraries `ldd` finds for a program or module, the dynamic loader included.
QStringList libraryFiles(const QString& path)
{
    QStringList files;
    const QRegularExpression file(QStringLiteral(R"((?:=>\s*|^\s*)(/\S+))"));
    for (const QString& line : output(QStringLiteral("ldd"), {path}).split(u'\n')) {
        const QRegularExpressionMatch match = file.match(line);
        if (match.hasMatch())
            files << match.captured(1);
    }
    return files;
}

// Dynamic symbols without their versions: those a file defines, or those it needs (weak ones
// may stay missing).
QSet<QString> dynamicSymbols(const QString& path, bool defined)
{
    QSet<QString> symbols;
    const QString listing = output(QStringLiteral("nm"), {QStringLiteral("-D"), defined ? QStringLiteral("--defined-only")
                                                                                         : QStringLiteral("--undefined-only"),
                                                          path});
    for (const QString& line : listing.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 2 || (!defined && fields.at(fields.size() - 2) != QLatin1String("U")))
            continue;
        symbols.insert(fields.last().section(u'@', 0, 0));
    }
    return symbols;
}

// The tests link everything the modules use, so a module loads here even when the program lacks
// (or does not export) something it needs: every symbol a module needs must be in the program,
// in the program's libraries or in the module's own.
TEST(Modules, FindEverythingTheyNeedInTheProgram)
{
    const QString program = QStringLiteral(TONEQUILL_PROGRAM);
    QSet<QString> offered = dynamicSymbols(program, true);
    ASSERT_FALSE(offered.isEmpty());
    for (const QString& library : libraryFiles(program))
        offered.unite(dynamicSymbols(library, true));
    for (const char* name : {"libtonequill_media.so", "libtonequill_print.so", "libtonequill_webengine.so", "libtonequill_net.so"}) {
        SCOPED_TRACE(name);
        const QString module = ModuleFolder + u'/' + QLatin1String(name);
        QSet<QString> missing = dynamicSymbols(module, false).subtract(offered);
        for (const QString& library : libraryFiles(module)) {
            if (missing.isEmpty())
                break;
            missing.subtract(dynamicSymbols(library, true));
        }
        QStringList names = missing.values();
        names.sort();
        EXPECT_TRUE(names.isEmpty()) << names.join(u'\n').toStdString();
    }
}

// Qt's setter of the context OpenGL contexts share has no public header: the program looks it up
// where the web engine loads, so a Qt without it costs the browser only, not every start.
TEST(Modules, TheProgramLooksUpQtsShareContextSetterAtRunTime)
{
    // The whole listing, weak references included.
    const QString needed = output(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--undefined-only"),
                                                         QStringLiteral(TONEQUILL_PROGRAM)});
    ASSERT_TRUE(needed.contains(QLatin1String("QOpenGLContext"))) << needed.toStdString();
    EXPECT_FALSE(needed.contains(QLatin1String("qt_gl_set_global_share_context")));
    EXPECT_TRUE(platform::qtShareContextSetter());

    // Without it there is no pane (the browser window says it cannot show pages), and the engine
    // is not loaded. The engine's sandbox refuses root, so it is off for this test only.
    EnvironmentOverride environment;
    if (::geteuid() == 0)
        environment.set("QTWEBENGINE_DISABLE_SANDBOX", QStringLiteral("1"));
    EXPECT_FALSE(platform::makeWebEnginePane({ModuleFolder}, nullptr));
    EXPECT_FALSE(readBytes(QStringLiteral("/proc/self/maps")).contains("libQt6WebEngineCore"));
}

// However many threads ask for a module at once, it is loaded once and all get the same.
TEST(Modules, LoadOnceWhateverTheThreads)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(ModuleFolder + QStringLiteral("/libtonequill_print.so"),
                            folder.filePath(QStringLiteral("libtonequill_print.so"))));
    std::atomic<int> loads = 0;
    const platform::ModuleFile module{"libtonequill_print.so", "printing", {"tonequill_make_line_printer"}, {},
                                      [&loads] { ++loads; }};
    std::vector<QFunctionPointer> found(8);
    std::vector<std::thread> threads;
    for (QFunctionPointer& entry : found) {
        threads.emplace_back([&] {
            const std::vector<QFunctionPointer>& points = platform::loadModule({folder.path()}, module);
            entry = points.empty() ? nullptr : points.front();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(found.front());
    EXPECT_EQ(std::count(found.begin(), found.end(), found.front()), 8);
}

// A module that does not load is said once, where it is first needed, whichever player, worker
// or document needs it first: the media code and printing in a message box; a download fails as
// failed downloads do, which its caller says.
class MissingModule : public TestEnv {
protected:
    void TearDown() override
    {
        platform::useLinkedMedia(platform::linkedMediaEntryPoints());
        TestEnv::TearDown();
    }
};

TEST_F(MissingModule, IsSaidOnceWhereFirstNeeded)
{
    QTemporaryDir empty;
    const QString song = tempPath(QStringLiteral("song.wav"));
    const struct {
        const char* name;
        std::function<void()> use;
        QString text;  // none when empty
    } cases[] = {
        {"media",
         [&] {
             platform::useMediaModule({empty.path()});
             std::vector<std::thread> measuring;
             for (int i = 0; i < 4; ++i) {
                 measuring.emplace_back([&] {
                     platform::FileBlocks file(song);
                     EXPECT_EQ(platform::durationSeconds(file, song), 0.0);
                 });
             }
             for (std::thread& thread : measuring)
                 thread.join();
             for (int player = 0; player < 2; ++player) {
                 std::unique_ptr<MediaControl> control = platform::makeMediaControl();
                 for (int songs = 0; songs < 2; ++songs) {
                     EXPECT_FALSE(control->setFileName(song));
                     control->play();
                 }
             }
             EXPECT_FALSE(platform::makeCdAudioOutput());
         },
         rt::messageText(QStringLiteral("The media module (libtonequill_media.so) could not be loaded."),
                         QStringLiteral("Songs, videos and audio CDs cannot be played, and play times cannot be measured."))},
        {"printing",
         [&] {
             for (int printers = 0; printers < 2; ++printers) {
                 platform::DeferredLinePrinter printer(
                     [&] { return platform::DeferredLinePrinter::moduleLinePrinter({empty.path()}); });
                 for (int documents = 0; documents < 2; ++documents)
                     EXPECT_FALSE(printer.begin(QStringLiteral("DejaVu Sans"), 9));
             }
         },
         rt::messageText(QStringLiteral("The printing module (libtonequill_print.so) could not be loaded."),
                         QStringLiteral("Nothing can be printed."))},
        {"network",
         [&] {
             platform::DeferredHttp http([&] { return platform::DeferredHttp::moduleHttp({empty.path()}); });
             int failed = 0;
             const auto failing = [&](auto body) { failed += !body; };
             auto first = http.get(QStringLiteral("http://127.0.0.1:9/"), 1000, 10, failing);
             auto second = http.get(QStringLiteral("http://127.0.0.1:9/"), 1000, 10, failing);
             EXPECT_TRUE(waitUntil([&] { return failed == 2; }, 5000));
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().messages.clear();
        c.use();
        processEventsFor(100);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(dialogs().messages.empty());
            continue;
        }
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].title, "Tonequill");
        EXPECT_EQ(dialogs().messages[0].text, c.text);
        EXPECT_EQ(dialogs().messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(dialogs().messages[0].buttons, platform::Buttons::Ok);
    }
}

// The program's way to the media code (the module, loaded on first use) in place of the tests'
// linked code, for one test.
class MediaModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useFakeAudioSinkUnlessSet();
        warmGStreamer();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(writeWavFile(wav(), 0.5));
    }
    void TearDown() override { platform::useLinkedMedia(platform::linkedMediaEntryPoints()); }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString wav() const { return path(QStringLiteral("tone.wav")); }

private:
    QTemporaryDir dir_;
};

// The module of this build holds everything it needs from the program: it loads, plays a clip to
// its end and measures it as the linked code does.
TEST_F(MediaModuleTest, TheBuildsModulePlaysAndMeasures)
{
    platform::useMediaModule({ModuleFolder});
    ASSERT_TRUE(platform::media());

    platform::FileBlocks file(wav());
    EXPECT_NEAR(platform::durationSeconds(file, wav()), 0.5, 1e-3);
    EXPECT_TRUE(platform::makeCdAudioOutput());

    std::unique_ptr<MediaControl> control = platform::makeMediaControl();
    int ends = 0;
    QObject::connect(control.get(), &MediaControl::endOfMedia, [&ends] { ++ends; });
    control->setVolume(-1000);
    ASSERT_TRUE(control->setFileName(wav()));
    EXPECT_TRUE(waitUntil([&] { return control->duration() > 0; }, EngineHangMs));
    EXPECT_NEAR(control->duration(), 0.5, 1e-3);
    control->play();
    EXPECT_TRUE(waitUntil([&] { return ends == 1; }, EngineHangMs));
    EXPECT_EQ(control->playState(), MediaControl::Stopped);
}

// A missing or broken module: every file fails to open as one that cannot be played, durations
// are 0, the CD has no sound, and nothing crashes.
TEST_F(MediaModuleTest, AMissingOrBrokenModuleGivesFailedOpens)
{
    const struct {
        const char* name;
        QString copiedFrom;  // a file put where the module should be; none when empty
        QByteArray bytes;
    } cases[] = {
        {"no module", {}, {}},
        {"not a library", {}, "not a library"},
        {"a library without the entry points", ModuleFolder + QStringLiteral("/libtonequill_print.so"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString module = folder.filePath(QStringLiteral("libtonequill_media.so"));
        if (!c.copiedFrom.isEmpty()) {
            ASSERT_TRUE(QFile::copy(c.copiedFrom, module));
        } else if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(writeBytes(module, c.bytes));
        }
        platform::useMediaModule({folder.path()});

        std::unique_ptr<MediaControl> control = platform::makeMediaControl();
        control->setVolume(-1000);
        EXPECT_FALSE(control->setFileName(wav()));
        control->play();
        EXPECT_EQ(control->playState(), MediaControl::Stopped);
        EXPECT_EQ(control->fileName(), "");
        EXPECT_EQ(control->videoWidget(), nullptr);
        platform::FileBlocks file(wav());
        EXPECT_EQ(platform::durationSeconds(file, wav()), 0.0);
        EXPECT_FALSE(platform::makeCdAudioOutput());
    }
}

// The printer is made with the first document, once, and every line reaches it.
TEST(DeferredLinePrinter, MakesThePrinterWithTheFirstDocument)
{
    int made = 0;
    FakeLinePrinter* real = nullptr;
    platform::DeferredLinePrinter printer([&]() -> std::unique_ptr<platform::LinePrinter> {
        ++made;
        auto fake = std::make_unique<FakeLinePrinter>();
        real = fake.get();
        return fake;
    });
    EXPECT_EQ(made, 0);
    for (const char* line : {"1. first", "2. second"}) {
        ASSERT_TRUE(printer.begin(QStringLiteral("DejaVu Sans"), 9));
        printer.printLine(QString::fromUtf8(line));
        EXPECT_TRUE(printer.end());
    }
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(real);
    EXPECT_EQ(real->fontFamily, "DejaVu Sans");
    EXPECT_EQ(real->lines, QStringList({"1. first", "2. second"}));
    EXPECT_EQ(real->documentsEnded, 2);
}

// Without the printing module there is no printer, as on a machine without one; the build's module
// loads.
TEST(DeferredLinePrinter, WithoutTheModuleThereIsNoPrinter)
{
    QTemporaryDir empty;
    platform::DeferredLinePrinter printer([&] { return platform::DeferredLinePrinter::moduleLinePrinter({empty.path()}); });
    EXPECT_FALSE(printer.begin(QStringLiteral("DejaVu Sans"), 9));
    printer.printLine(QStringLiteral("lost"));
    EXPECT_FALSE(printer.end());

    EXPECT_TRUE(platform::DeferredLinePrinter::moduleLinePrinter({ModuleFolder}));
}

// Downloads go through an Http made with the first of them, once; the connection test makes none.
TEST(DeferredHttp, MakesItsHttpWithTheFirstDownload)
{
    int made = 0;
    FakeHttp* real = nullptr;
    platform::DeferredHttp http([&]() -> std::unique_ptr<platform::Http> {
        ++made;
        auto fake = std::make_unique<FakeHttp>();
        fake->bodies.insert(QStringLiteral("http://a.example/x"), "body");
        real = fake.get();
        return fake;
    });
    std::vector<bool> opened;
    auto probe = http.connect(QStringLiteral("nothing.invalid"), 80, 5000, [&](bool ok) { opened.push_back(ok); });
    EXPECT_EQ(made, 0);
    ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }, 50000));
    EXPECT_EQ(made, 0);

    std::vector<platform::Http::Body> bodies;
    auto first = http.get(QStringLiteral("http://a.example/x"), 100, 10, [&](auto body) { bodies.push_back(body); });
    auto second = http.get(QStringLiteral("http://a.example/y"), 100, 10, [&](auto body) { bodies.push_back(body); });
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(waitUntil([&] { return bodies.size() == 2; }, 5000));
    EXPECT_EQ(bodies, (std::vector<platform::Http::Body>{QByteArray("body"), std::nullopt}));
    ASSERT_TRUE(real);
    EXPECT_EQ(real->requests.size(), 2u);
}

// Without the network module every download answers nothing, later, as a failed one does; the
// build's module loads.
TEST(DeferredHttp, WithoutTheModuleEveryDownloadAnswersNothing)
{
    QTemporaryDir empty;
    platform::DeferredHttp http([&] { return platform::DeferredHttp::moduleHttp({empty.path()}); });
    std::vector<platform::Http::Body> bodies;
    std::unique_ptr<platform::HttpRequest> requests[] = {
        http.get(QStringLiteral("http://127.0.0.1:9/"), 1000, 10, [&](auto body) { bodies.push_back(body); }),
        http.get(QStringLiteral("http://127.0.0.1:9/"), 1000, 10, [&](auto body) { bodies.push_back(body); }),
    };
    EXPECT_TRUE(bodies.empty());  // never from inside the call
    ASSERT_TRUE(waitUntil([&] { return bodies.size() == 2; }, 5000));
    EXPECT_EQ(bodies, (std::vector<platform::Http::Body>{std::nullopt, std::nullopt}));

    EXPECT_TRUE(platform::DeferredHttp::moduleHttp({ModuleFolder}));
}

}  // namespace
