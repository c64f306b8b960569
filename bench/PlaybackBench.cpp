// CPU used by the main window's timers, idle and while a song plays. Each figure is the process
// CPU time over an event loop of fixed length with the timers running, against the same loop
// with them stopped (vs_baseline); cpu_pct is per cent of one core.
// - Timer3TickCost: the work of one 50 ms tick, measured over many ticks, as per cent of one
//   core at 20 ticks a second (no baseline: the tick alone).
// - MainWindowIdle: the shown main window with nothing loaded.
// - MainWindowPlaying: the shown main window while the real playback control plays a WAV file
//   into a fake sink in real time (the decoding threads are in both figures).

#include "app/Services.h"
#include "platform/GstMediaControl.h"
#include "platform/IniSettingsStore.h"
#include "platform/QtDialogs.h"
#include "shell/FrmMainWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>

namespace {

constexpr int LoopMs = 3000;

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// Runs the event loop for ms milliseconds; the process CPU seconds it took.
double cpuOfEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    const double start = cpuSeconds();
    loop.exec();
    return cpuSeconds() - start;
}

// A mono 16-bit 8 kHz WAV file of a quiet square wave.
QString wavFile(double seconds)
{
    const QString path = folder().path() + QStringLiteral("/song.wav");
    const quint32 samples = quint32(seconds * 8000);
    QByteArray bytes(44 + 2 * samples, '\0');
    char* d = bytes.data();
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, d + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, d + at); };
    memcpy(d, "RIFF", 4);
    put32(4, 36 + 2 * samples);
    memcpy(d + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 8000);
    put32(28, 16000);
    put16(32, 2);
    put16(34, 16);
    memcpy(d + 36, "data", 4);
    put32(40, 2 * samples);
    for (quint32 i = 0; i < samples; ++i)
        put16(44 + 2 * int(i), quint16((i / 9) % 2 ? 1000 : -1000));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The program's services with the real playback control playing into a fake sink.
void installServices()
{
    app::Services s;
    s.settings = std::make_unique<platform::IniSettingsStore>(folder().path() + QStringLiteral("/Tonequill.ini"));
    s.dialogs = std::make_unique<platform::QtDialogs>();
    s.makeMediaControl = [] {
        platform::GstMediaControl::Options options;
        options.audioSink = QStringLiteral("fakesink");
        return std::make_unique<platform::GstMediaControl>(options);
    };
    app::installServices(std::move(s));
}

std::unique_ptr<FrmMainWindow> shownMainWindow()
{
    installServices();
    auto main = std::make_unique<FrmMainWindow>();
    main->lblVolume->setText(QStringLiteral("50"));
    main->lblBalance->setText(QStringLiteral("50"));
    main->VolumeSetting();
    main->BalanceSetting();
    main->show();
    QApplication::processEvents();
    return main;
}

// The loop with the main window's timers running, then with them stopped.
void compareTimers(benchmark::State& state, FrmMainWindow& main)
{
    double with = 0, without = 0;
    for (auto _ : state) {
        main.Timer3->start();
        const double seconds = cpuOfEventLoop(LoopMs);
        state.SetIterationTime(seconds);
        with += seconds;
        main.Timer3->stop();
        without += cpuOfEventLoop(LoopMs);
    }
    const double wall = LoopMs / 1000.0 * double(state.iterations());
    state.counters["cpu_pct"] = 100 * with / wall;
    state.counters["baseline_cpu_pct"] = 100 * without / wall;
    state.counters["timers_cpu_pct"] = 100 * (with - without) / wall;
    state.counters["vs_baseline"] = without > 0 ? with / without : 0;
}

void Timer3TickCost(benchmark::State& state)
{
    auto main = shownMainWindow();
    main->Timer3->stop();
    constexpr int Ticks = 20000;
    double total = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        for (int i = 0; i < Ticks; ++i)
            main->Timer3Tick();
        const double seconds = cpuSeconds() - start;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double perTick = total / (double(Ticks) * double(state.iterations()));
    state.counters["us_per_tick"] = perTick * 1e6;
    state.counters["cpu_pct_at_20Hz"] = 100 * perTick * 20;
}

// The same while a song plays: the tick reads the player's position and moves the slider.
void Timer3TickCostPlaying(benchmark::State& state)
{
    auto main = shownMainWindow();
    main->Timer3->stop();
    const QString song = wavFile(30);
    if (!main->App_Player1 || !main->App_Player1->setFileName(song)) {
        state.SkipWithError("the song could not be loaded");
        return;
    }
    main->App_Player1->play();
    cpuOfEventLoop(300);
    constexpr int Ticks = 2000;
    double total = 0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        for (int i = 0; i < Ticks; ++i)
            main->Timer3Tick();
        const double seconds = cpuSeconds() - start;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    main->App_Player1->stop();
    const double perTick = total / (double(Ticks) * double(state.iterations()));
    state.counters["us_per_tick"] = perTick * 1e6;
    state.counters["cpu_pct_at_20Hz"] = 100 * perTick * 20;
}

void MainWindowIdle(benchmark::State& state)
{
    auto main = shownMainWindow();
    compareTimers(state, *main);
}

void MainWindowPlaying(benchmark::State& state)
{
    auto main = shownMainWindow();
    const QString song = wavFile(2.5 * LoopMs / 1000.0 * 2 + 5);
    if (!main->App_Player1 || !main->App_Player1->setFileName(song)) {
        state.SkipWithError("the song could not be loaded");
        return;
    }
    main->App_Player1->play();
    cpuOfEventLoop(300);  // past the start of playback
    compareTimers(state, *main);
    if (main->App_Player1->playState() != platform::MediaControl::Playing)
        state.SkipWithError("the song stopped before the measurement ended");
    main->App_Player1->stop();
}

}  // namespace

BENCHMARK(Timer3TickCost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Timer3TickCostPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(MainWindowIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(MainWindowPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
