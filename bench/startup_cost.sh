#!/bin/bash
# Start-up cost with an empty playlist, against a bare Qt Widgets program showing one window:
# CPU (user + system, all threads) from the start until a few seconds after the first window is
# shown, resident memory (VmRSS and Pss) and threads at that moment, and when the window was
# shown. Measured in one run, each program started several times in turn: the bare program, the
# bare program with a menu bar and a line of text (for context), Tonequill, any further Tonequill
# builds named on the command line, and Audacious when it is installed. The ratios are to the
# bare program.
#   bench/startup_cost.sh [build-dir] [display-number] [runs] [label=program ...]
# e.g. bench/startup_cost.sh build 28 7 before=/work/main/build/tonequill
# Each program is measured as its users run it: it keeps its settings and caches from one start
# to the next, it is warmed by one start that ends cleanly (Audacious writes its plugin registry
# only then), and every start ends as a user ends it (Exit from the File menu, or the window
# manager's close), after its figures are read. The moment the window is shown is the X
# server's map event, seen by bench_window_shown (built with the bench folder).
# Needs Xvfb, openbox, trayer, xdotool, xdpyinfo and python3 (tools/setup.sh installs them).
# Everything it makes lives in a temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
display=${2:-27}
runs=${3:-7}
shift $(($# < 3 ? $# : 3))

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_require "${display_tools[@]}" python3:python3

bare=$(readlink -f "$build/bench/bench_bare_window")
shown=$(readlink -f "$build/bench/bench_window_shown")
program=$(readlink -f "$build/tonequill")
for tool in "$bare" "$shown"; do
    [ -x "$tool" ] || { echo "no $tool (build the bench folder)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

# label|program|window name (an extended regular expression)|how it ends|arguments. "bare" is the
# baseline; "bare+text" adds what any real window draws (a menu bar and a line of text), for
# context. A program ends by "close" (the window manager's close of its window) or by "exit"
# (File, Exit: closing the player's window only puts it in the notification area).
subjects=("bare|$bare|^Bare window$|close|" "bare+text|$bare|^Bare window with text$|close|--text"
          "tonequill|$program|^Tonequill$|exit|")
for extra in "$@"; do
    subjects+=("${extra%%=*}|$(readlink -f "${extra#*=}")|^Tonequill$|exit|")
done
if command -v audacious >/dev/null; then
    subjects+=("audacious|$(command -v audacious)|^Audacious$|close|")
else
    echo "audacious is not installed (apt-get install audacious): left out"
fi

bench_workspace tq_startup

bench_display "$display" tray

# Each program gets its own settings and data folders, empty at the first start (so an empty
# playlist) and kept from start to start, and keeps the user's caches (GStreamer's registry,
# fonts). The CPU is the whole process's, read from its CPU clock (every thread, in nanoseconds)
# while it still runs.
python3 - "$work" "$runs" "${SETTLE_SECONDS:-2}" "$shown" "${subjects[@]}" <<'PY'
import os, select, statistics, subprocess, sys, time

work, runs, settle, watcher = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
subjects = [s.split("|", 4) for s in sys.argv[5:]]

def status(pid, key, file="status"):
    for line in open(f"/proc/{pid}/{file}"):
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0

def cpu_seconds(pid):
    # The process's CPU clock, as clock_getcpuclockid(pid) gives it.
    return time.clock_gettime((~pid << 3) | 2)

def end(process, window, how):
    """Ends the program as a user does; False when it does not end so within 20 s (then killed)."""
    keys = ["alt+F4"] if how == "close" else ["alt+f", "x"]
    subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True)
    for key in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], capture_output=True)
        time.sleep(0.3)
    try:
        process.wait(timeout=20)
        return True
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return False

def start_once(label, path, name, how, arguments):
    folder = os.path.join(work, label)
    env = dict(os.environ, TONEQUILL_AUDIO_SINK="fakesink")
    for key, sub in (("TONEQUILL_HOME", "home"), ("XDG_RUNTIME_DIR", "run"),
                     ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data")):
        env[key] = os.path.join(folder, sub)
        os.makedirs(env[key], mode=0o700, exist_ok=True)
    log = open(os.path.join(folder, "out.log"), "a")
    # The watcher listens before the program starts.
    watch = subprocess.Popen([watcher, name], stdout=subprocess.PIPE, text=True)
    if watch.stdout.readline().strip() != "ready":
        sys.exit(f"{watcher} did not start")
    began = time.monotonic()
    process = subprocess.Popen([path] + arguments.split(), env=env, stdout=log, stderr=log)
    row = None
    if select.select([watch.stdout], [], [], 30)[0]:
        at, window = watch.stdout.readline().split()
        shown = (float(at) - began) * 1000
        time.sleep(max(0, float(at) + settle - time.monotonic()))
        row = (cpu_seconds(process.pid) * 1000, status(process.pid, "VmRSS") / 1024,
               status(process.pid, "Pss", "smaps_rollup") / 1024, status(process.pid, "Threads"), shown)
        clean = end(process, window, how)
    else:
        print(f"{label}: no window within 30 s", file=sys.stderr)
        watch.kill()
        process.kill()
        process.wait()
        clean = False
    watch.wait()
    return row, clean

# One start of each first, not counted, ended cleanly: the first start writes the settings and
# the file associations, and the caches fill.
for s in subjects:
    if not start_once(*s)[1]:
        sys.exit(f"{s[0]}: the warming start did not end cleanly")
rows = {s[0]: [] for s in subjects}
unclean = {s[0]: 0 for s in subjects}
for _ in range(runs):
    for s in subjects:
        row, clean = start_once(*s)
        if row:
            rows[s[0]].append(row)
        unclean[s[0]] += not clean

print(f"start-up with an empty playlist, warmed, until {settle:g} s after the first window is shown; "
      f"medians of {runs} starts")
print(f"{'':12} {'cpu ms min/med':>15} {'rss MiB min/med':>16} {'pss MiB':>8} {'threads':>7} "
      f"{'window ms':>9} {'cpu x bare':>10} {'rss x bare':>10}")
med = {label: [statistics.median(c) for c in zip(*r)] for label, r in rows.items() if r}
base = med.get("bare")
for label, m in med.items():
    cpu, rss = (min(c) for c in list(zip(*rows[label]))[:2])
    note = f"  ({unclean[label]} of {runs} starts did not end cleanly)" if unclean[label] else ""
    print(f"{label:12} {cpu:7.0f}/{m[0]:<7.0f} {rss:8.1f}/{m[1]:<7.1f} {m[2]:8.1f} {m[3]:7.0f} {m[4]:9.0f} "
          f"{m[0] / base[0]:10.2f} {m[1] / base[1]:10.2f}{note}")
PY
