// The shared list operations over a path list and its display list:
// - Remove All Duplicate Filenames at 10,000 and 100,000 rows (ns_per_row shows the growth),
// - Remove All Dead Filenames at 100,000 rows, half of them gone,
// - Shuffle at 100,000 rows,
// each against the least a bulk change of the lists must do: take every row out of both lists
// and put it back (ratio). Dead files also report the bare stat() of every path (stat_ms).

#include "BenchSupport.h"

#include "common/ListOperations.h"
#include "runtime/ListBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

namespace {

struct Lists {
    rt::ListBox paths;
    rt::ListBox texts;

    void fill(const QStringList& p, const QStringList& t)
    {
        paths.setItems(p);
        texts.setItems(t);
        paths.TopIndex();
        texts.TopIndex();
    }

    // Seconds taken by the change, with the views' layout of the new rows.
    template <typename Change>
    double timed(Change change)
    {
        const auto start = std::chrono::steady_clock::now();
        change();
        paths.TopIndex();
        texts.TopIndex();
        return bench::secondsSince(start);
    }

    // The least a bulk change does: every row out of both lists and back in.
    double roundTrip()
    {
        return timed([this] {
            paths.setItems(paths.items());
            texts.setItems(texts.items());
        });
    }
};

QStringList textsFor(const QStringList& paths)
{
    QStringList texts;
    texts.reserve(paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i)
        texts << QStringLiteral("Artist %1 - Song Title %2").arg(i / 1000).arg(i);
    return texts;
}

void report(benchmark::State& state, double seconds, double baseline, int rows)
{
    state.counters["baseline_ms"] = benchmark::Counter(baseline * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = baseline > 0 ? seconds / baseline : 0;
    state.counters["ns_per_row"] = seconds * 1e9 / (double(state.iterations()) * rows);
    state.SetItemsProcessed(state.iterations() * rows);
}

// Every path twice, the repeats spread through the second half and differing in letter case
// every fourth row (those count as other files).
void BM_RemoveDuplicateRows(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QStringList paths;
    paths.reserve(rows);
    for (int i = 0; i < rows / 2; ++i)
        paths << QStringLiteral("/home/user/Music/Artist %1/Album %2/%3 - Song Title %4.mp3")
                     .arg(i / 1000).arg(i / 100 % 10).arg(i % 100, 2, 10, QChar(u'0')).arg(i);
    for (int i = 0; i < rows / 2; ++i) {
        const QString& first = paths[(i * 7919) % (rows / 2)];
        paths << (i % 4 == 0 ? first.toUpper() : first);
    }
    const QStringList texts = textsFor(paths);
    Lists lists;
    double seconds = 0, baseline = 0;
    int left = 0;
    for (auto _ : state) {
        lists.fill(paths, texts);
        baseline += lists.roundTrip();
        lists.fill(paths, texts);
        const double s = lists.timed([&] { listops::removeDuplicateRows(listops::ParallelLists(lists.paths, {&lists.texts})); });
        state.SetIterationTime(s);
        seconds += s;
        left = lists.paths.ListCount();
    }
    if (left != rows / 2 + rows / 8)
        state.SkipWithError("wrong rows left");
    report(state, seconds, baseline, rows);
}

BENCHMARK(BM_RemoveDuplicateRows)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RemoveDeadRows(benchmark::State& state)
{
    constexpr int Rows = 100'000;
    QTemporaryDir dir;
    QStringList paths;
    QList<QByteArray> native;
    paths.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        const QString path = dir.path() + QStringLiteral("/%1/%2 - Song Title %3.mp3").arg(i / 1000, 3, 10, QChar(u'0'))
                                              .arg(i % 1000, 3, 10, QChar(u'0')).arg(i);
        paths << path;
        native << QFile::encodeName(path);
    }
    // Every other file exists.
    for (int i = 0; i < Rows; i += 2) {
        if (i % 1000 == 0)
            ::mkdir(QFile::encodeName(dir.path() + QStringLiteral("/%1").arg(i / 1000, 3, 10, QChar(u'0'))).constData(),
                    0700);
        QFile file(paths[i]);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot make the files");
    }
    const QStringList texts = textsFor(paths);
    Lists lists;
    double seconds = 0, baseline = 0, statSeconds = 0;
    int left = 0;
    for (auto _ : state) {
        lists.fill(paths, texts);
        baseline += lists.roundTrip();
        const auto start = std::chrono::steady_clock::now();
        struct stat st;
        for (const QByteArray& path : native)
            benchmark::DoNotOptimize(::stat(path.constData(), &st));
        statSeconds += bench::secondsSince(start);

        lists.fill(paths, texts);
        const double s = lists.timed([&] { listops::removeDeadRows(listops::ParallelLists(lists.paths, {&lists.texts})); });
        state.SetIterationTime(s);
        seconds += s;
        left = lists.paths.ListCount();
    }
    if (left != Rows / 2)
        state.SkipWithError("wrong rows left");
    state.counters["stat_ms"] = benchmark::Counter(statSeconds * 1000, benchmark::Counter::kAvgIterations);
    report(state, seconds, baseline, Rows);
}

BENCHMARK(BM_RemoveDeadRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ShufflePaths(benchmark::State& state)
{
    constexpr int Rows = 100'000;
    QStringList paths;
    paths.reserve(Rows);
    for (int i = 0; i < Rows; ++i)
        paths << QStringLiteral("/home/user/Music/Artist %1/%2 - Song Title %3.mp3").arg(i / 1000).arg(i % 100).arg(i);
    const QStringList texts = textsFor(paths);
    Lists lists;
    double seconds = 0, baseline = 0;
    for (auto _ : state) {
        lists.fill(paths, texts);
        baseline += lists.roundTrip();
        lists.fill(paths, texts);
        const double s = lists.timed([&] { listops::shufflePaths(lists.paths); });
        state.SetIterationTime(s);
        seconds += s;
    }
    if (lists.paths.ListCount() != Rows)
        state.SkipWithError("rows lost");
    report(state, seconds, baseline, Rows);
}

BENCHMARK(BM_ShufflePaths)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
