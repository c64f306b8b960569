// The playlist tools over 10,000 MP3 files (goal: under a second each):
// - the HTML export (walk, play times, page written) and the total play time check, each as
//   milliseconds and against the least any tag reader must do in the same process (open each
//   file, read its last 128 bytes); every iteration a first run, with the playlist's tags read
//   and no play time known yet;
// - the total play time check run twice over the unchanged songs, the first run measuring them
//   and the second finding their play times kept, each against the same tag reads (goals: at
//   most 2 and at most 0.3);
// - the songs are measured by worker threads and the tag reads by one, so each tool is compared
//   in CPU time of the whole process (cpu_ratio) and in wall time with everything on one core
//   (one_core_ms, one_core_ratio); the time column is the wall time on every core;
// - how far the measured play times lie from the truth for constant- and variable-bitrate files,
//   with and without a Xing header (error_pct: the largest, in percent of the true length);
// - the About box's rich-text reader on one paragraph of many bold runs, read into a shown
//   document, as milliseconds and as a ratio against inserting the same text as one plain run
//   (the ratio stays flat as the paragraph grows when the reader is linear).

#include "BenchServices.h"
#include "BenchSupport.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/TagCache.h"
#include "platform/DurationProbe.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"
#include "shell/RichTextReader.h"
#include "support/Fixtures.h"
#include "support/MediaFixtures.h"
#include "tools/FrmGenerateHTML.h"
#include "tools/FrmTotalPlayTime.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace {

constexpr int Songs = 10'000;

// The save dialog names the page; every question is answered No.
class ToolDialogs : public platform::Dialogs {
public:
    QString saveAnswer;
    platform::Answer message(QWidget*, const QString&, platform::Icon, platform::Buttons, const QString&) override
    {
        return platform::Answer::No;
    }
    std::optional<QString> inputBox(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFiles(QWidget*, const platform::FileDialogOptions&) override { return {}; }
    QString saveFile(QWidget*, const platform::FileDialogOptions&) override { return saveAnswer; }
    QString pickFolder(QWidget*, const QString&) override { return {}; }
};

struct Kind {
    const char* name;
    bool xing;
    testing_support::Mp3Bitrate bitrate;
};
constexpr Kind Kinds[] = {
    {"cbr", false, testing_support::Mp3Bitrate::Constant},
    {"cbr_xing", true, testing_support::Mp3Bitrate::Constant},
    {"vbr", false, testing_support::Mp3Bitrate::Variable},
    {"vbr_xing", true, testing_support::Mp3Bitrate::Variable},
};

// Songs of the four kinds, 30 seconds long, encoded once; the 10,000 songs are tagged copies of
// 3-second ones, a quarter of each kind.
struct Library {
    QTemporaryDir dir;
    QStringList long_;
    QStringList songs;
    QList<QByteArray> nativeSongs;
    static constexpr double LongSeconds = 30;
    static constexpr double ShortSeconds = 3;

    Library()
    {
        QStringList shorts;
        for (const Kind& kind : Kinds) {
            const QString name = QString::fromLatin1(kind.name);
            const QString longPath = dir.path() + QStringLiteral("/long_%1.mp3").arg(name);
            const QString shortPath = dir.path() + QStringLiteral("/short_%1.mp3").arg(name);
            testing_support::encodeMp3(longPath, LongSeconds, kind.xing, kind.bitrate);
            testing_support::encodeMp3(shortPath, ShortSeconds, kind.xing, kind.bitrate);
            long_ << longPath;
            shorts << shortPath;
        }
        QList<QByteArray> bodies;
        for (const QString& path : shorts)
            bodies << testing_support::readBytes(path);
        for (int i = 0; i < Songs; ++i) {
            testing_support::Id3v1Fields tag;
            tag.artist = QStringLiteral("Artist %1").arg(i / 100);
            tag.title = QStringLiteral("Song <%1> & more").arg(i);
            const QString path = dir.path() + QStringLiteral("/songs/%1/song %2.mp3").arg(i / 1000).arg(i);
            testing_support::writeBytes(path, bodies[i % bodies.size()] + testing_support::id3v1Block(tag));
            songs << path;
            nativeSongs << QFile::encodeName(path);
        }
        written = std::chrono::steady_clock::now();
    }

    std::chrono::steady_clock::time_point written;
};

// The songs, still for long enough that what is kept of them is trusted on size and time alone
// (a file read right after it was written is read again, as the clock of a file system is coarse).
Library& library()
{
    static Library l;
    std::this_thread::sleep_until(l.written + std::chrono::milliseconds(2500));
    return l;
}

// The main and playlist windows over the songs, with services of their own; what was installed
// before (another benchmark's program) comes back afterwards.
class Program {
public:
    Program()
        : savedMain_(app::windows().window(QStringLiteral("FrmMainWindow"))),
          savedPlaylist_(app::windows().window(QStringLiteral("FrmPlaylist")))
    {
        saved_ = std::move(app::services());
        app::Services services;
        auto toolDialogs = std::make_unique<ToolDialogs>();
        dialogs = toolDialogs.get();
        services.dialogs = std::move(toolDialogs);
        services.paths = std::make_unique<bench::BenchPaths>(dir_.path());
        services.settings = std::make_unique<bench::BenchSettings>();
        app::installServices(std::move(services));
        app::settings().set(QStringLiteral("Settings"), QStringLiteral("AllowDockingWithMainWindows"),
                            QStringLiteral("0"));
        main = std::make_unique<FrmMainWindow>();
        playlist = std::make_unique<FrmPlaylist>();
        playlist->lstFilenames->setItems(library().songs);
        main->ScanPlaylist();
        main->CurrentSongIndex = Songs / 2;
    }

    // As just after the playlist was loaded: its tags read, no play time known.
    void forgetPlayTimes()
    {
        tagcache::shared().clear();
        main->ScanPlaylist();
    }

    ~Program()
    {
        playlist.reset();
        main.reset();
        app::installServices(std::move(saved_));
        if (savedMain_)
            app::windows().add(QStringLiteral("FrmMainWindow"), savedMain_);
        if (savedPlaylist_)
            app::windows().add(QStringLiteral("FrmPlaylist"), savedPlaylist_);
    }

    std::unique_ptr<FrmMainWindow> main;
    std::unique_ptr<FrmPlaylist> playlist;
    ToolDialogs* dialogs = nullptr;

private:
    QTemporaryDir dir_;
    app::Services saved_;
    QPointer<QWidget> savedMain_;
    QPointer<QWidget> savedPlaylist_;
};

// The largest error of the probe over the files, in percent of the true length.
double errorPercent(const QStringList& files, double truth)
{
    double worst = 0;
    for (const QString& file : files)
        worst = std::max(worst, std::abs(platform::DurationProbe::seconds(file) - truth) / truth * 100);
    return worst;
}

void reportAccuracy(benchmark::State& state)
{
    Library& l = library();
    for (int k = 0; k < 4; ++k) {
        state.counters[std::string("error_pct_") + Kinds[k].name] =
            errorPercent({l.long_[k]}, Library::LongSeconds);
    }
    state.counters["error_pct_3s_songs"] = errorPercent(l.songs.mid(0, 4), Library::ShortSeconds);
}

template <class Run>
void measure(benchmark::State& state, Run run)
{
    Library& l = library();
    Program program;
    bench::WalkAgainstReads walk;
    for (auto _ : state) {
        state.SetIterationTime(walk.run([&] { program.forgetPlayTimes(); }, [&] { run(program); }));
        walk.readBare(l.nativeSongs);
    }
    walk.report(state);
    reportAccuracy(state);
    state.SetItemsProcessed(state.iterations() * Songs);
}

void BM_HtmlExportTenThousandMp3(benchmark::State& state)
{
    QString total;
    QByteArray page;
    measure(state, [&](Program& program) {
        QTemporaryDir out;
        program.dialogs->saveAnswer = out.path() + QStringLiteral("/playlist.html");
        FrmGenerateHTML dialog(program.main.get());
        dialog.Text1->setText(QStringLiteral("Ten thousand songs"));
        dialog.Command2_Click();
        total = dialog.Label4->text();
        page = testing_support::readBytes(program.dialogs->saveAnswer);
    });
    if (!page.contains("Total Songs In Playlist:  10000<br>") || total == QStringLiteral("00:00"))
        state.SkipWithError("the page was not written whole");
}

void BM_TotalPlayTimeTenThousandMp3(benchmark::State& state)
{
    QString total;
    measure(state, [&](Program& program) {
        FrmTotalPlayTime dialog(QStringLiteral("FrmMainWindow"), {}, program.main.get());
        dialog.Command2_Click();
        total = dialog.Label4->text();
    });
    if (total == QStringLiteral("00:00"))
        state.SkipWithError("nothing was totalled");
}

// The check twice in each iteration: first with no play time known, then again over the same
// unchanged songs. Each run against the tag reads measured just before it.
void BM_TotalPlayTimeFirstAndSecondRun(benchmark::State& state)
{
    Library& l = library();
    Program program;
    bench::WalkAgainstReads runs[2];
    for (auto _ : state) {
        FrmTotalPlayTime dialog(QStringLiteral("FrmMainWindow"), {}, program.main.get());
        const auto click = [&] { dialog.Command2_Click(); };
        QString totals[2];
        double iteration = 0;
        for (int run = 0; run < 2; ++run) {
            runs[run].readBare(l.nativeSongs);
            // The first run starts with no play time known, the second with the first's kept.
            iteration += runs[run].run([&] { if (run == 0) program.forgetPlayTimes(); }, click);
            totals[run] = dialog.Label4->text();
        }
        state.SetIterationTime(iteration);
        if (totals[0] == QStringLiteral("00:00") || totals[1] != totals[0])
            state.SkipWithError("the two runs did not give the same total");
    }
    runs[0].report(state, "_first_run");
    runs[1].report(state, "_second_run");
    state.SetItemsProcessed(state.iterations() * Songs * 2);
}

void BM_RichTextParagraphOfBoldRuns(benchmark::State& state)
{
    const int runs = int(state.range(0));
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < runs; ++i)
        rtf += "\\b x\\b0 y";
    rtf += "}";
    const QString plain = QStringLiteral("xy").repeated(runs);
    double readerSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        QTextEdit shown;
        auto start = std::chrono::steady_clock::now();
        rich_text::read(rtf, *shown.document());
        const double reader = bench::secondsSince(start);
        QTextEdit baseline;
        start = std::chrono::steady_clock::now();
        QTextCursor(baseline.document()).insertText(plain);
        baselineSeconds += bench::secondsSince(start);
        state.SetIterationTime(reader);
        readerSeconds += reader;
        if (shown.document()->characterCount() != plain.size() + 1)
            state.SkipWithError("the text was not read whole");
    }
    state.counters["baseline_ms"] = benchmark::Counter(baselineSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baselineSeconds > 0 ? readerSeconds / baselineSeconds : 0;
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

BENCHMARK(BM_HtmlExportTenThousandMp3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TotalPlayTimeTenThousandMp3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TotalPlayTimeFirstAndSecondRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RichTextParagraphOfBoldRuns)
    ->Arg(2'000)
    ->Arg(20'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
