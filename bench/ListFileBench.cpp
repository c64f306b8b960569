// Loading and saving a 100,000-entry list file, into and out of a QStringList and a ListBox.
// Each figure also appears as vs_baseline: its time over the time of the least any list file
// reader or writer must do (read the bytes and split them at line ends; write ready bytes safely).

#include "common/ListFile.h"
#include "common/modCodingPlatform.h"
#include "runtime/ListBox.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {

constexpr int Entries = 100000;

const QStringList& songPaths()
{
    static const QStringList paths = [] {
        QStringList list;
        list.reserve(Entries);
        for (int i = 0; i < Entries; ++i)
            list << QStringLiteral("/music/Artist %1/Album/Song %1.mp3").arg(i);
        return list;
    }();
    return paths;
}

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

QString filePath(const char* name)
{
    return folder().path() + u'/' + QLatin1String(name);
}

// The sample file, written once; with oldEntry, one line is in Windows-1252 as older files have.
QString sampleFile(bool oldEntry)
{
    const QString path = filePath(oldEntry ? "sample-cp1252.plf" : "sample.plf");
    if (!QFile::exists(path)) {
        QByteArray bytes = listfile::format(songPaths());
        if (oldEntry)
            bytes += "/music/Caf\xE9/Song.mp3\r\n";
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    return path;
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The least any reader must do: read the bytes and split them at line ends.
void baselineLoad(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    benchmark::DoNotOptimize(lines.size());
}

// The least any safe writer must do: write the bytes beside the file, flush them to disk and
// put them in its place.
void baselineSave()
{
    static const QByteArray bytes = listfile::format(songPaths());
    QSaveFile file(filePath("baseline.plf"));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

// Times work alone (prepare runs untimed before it). The baseline runs between them in every
// iteration, so both see the same machine load and the memory prepare freed.
void measure(benchmark::State& state, const std::function<void()>& baseline, const std::function<void()>& prepare,
             const std::function<void()>& work)
{
    double workTotal = 0;
    double baselineTotal = 0;
    for (auto _ : state) {
        prepare();
        baselineTotal += secondsOf(baseline);
        const double seconds = secondsOf(work);
        state.SetIterationTime(seconds);
        workTotal += seconds;
    }
    state.counters["vs_baseline"] = workTotal / baselineTotal;
    state.SetItemsProcessed(state.iterations() * Entries);
}

void ListFileLoadToStringList(benchmark::State& state)
{
    const QString path = sampleFile(state.range(0) != 0);
    QStringList entries;
    measure(
        state, [&] { baselineLoad(path); }, [&] { entries = QStringList(); },
        [&] {
            listfile::load(path, entries);
            benchmark::DoNotOptimize(entries.size());
        });
}

void ListFileLoadToListBox(benchmark::State& state)
{
    const QString path = sampleFile(false);
    rt::ListBox list;
    measure(
        state, [&] { baselineLoad(path); }, [&] { list.Clear(); },
        [&] { modCodingPlatform::Load_List_From_File(path, list); });
}

void ListFileSaveFromStringList(benchmark::State& state)
{
    const QString path = filePath("saved.plf");
    measure(state, baselineSave, [] {}, [&] { listfile::save(path, songPaths()); });
}

void ListFileSaveFromListBox(benchmark::State& state)
{
    const QString path = filePath("saved-listbox.plf");
    rt::ListBox list;
    list.addItems(songPaths());
    measure(state, baselineSave, [] {}, [&] { modCodingPlatform::Save_List_To_File(path, list); });
}

}  // namespace

BENCHMARK(ListFileLoadToStringList)->ArgName("cp1252Line")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ListFileLoadToListBox)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ListFileSaveFromStringList)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ListFileSaveFromListBox)->UseManualTime()->Unit(benchmark::kMillisecond);
