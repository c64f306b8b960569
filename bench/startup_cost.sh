#!/bin/bash
# Start-up cost with an empty playlist, against a bare Qt Widgets program showing one window:
# CPU (user + system, all threads) from the start until a few seconds after the first window is
# shown, resident memory (VmRSS and Pss) and threads at that moment. Measured in one run, each
# program started several times in turn: the bare program, the bare program with a menu bar and a
# line of text (for context), Tonequill, any further Tonequill builds named on the command line,
# and Audacious when it is installed. The ratios are to the bare program.
#   bench/startup_cost.sh [build-dir] [display-number] [runs] [label=program ...]
# e.g. bench/startup_cost.sh build 28 7 before=/work/main/build/tonequill
# Needs Xvfb, openbox, trayer and xdotool. A display that already runs needs a notification area
# (trayer), or the player says that it has none. Everything it makes lives in a temporary folder
# that is removed at the end.
set -euo pipefail

build=${1:-build}
display=${2:-27}
runs=${3:-7}
shift $(($# < 3 ? $# : 3))

bare=$(readlink -f "$build/bench/bench_bare_window")
program=$(readlink -f "$build/tonequill")
[ -x "$bare" ] || { echo "no bare program at $bare (build the bench folder)" >&2; exit 1; }
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

# label, program, window name (a pattern for xdotool), arguments. "bare" is the baseline; "bare+text"
# adds what any real window draws (a menu bar and a line of text), for context.
subjects=("bare|$bare|^Bare window$|" "bare+text|$bare|^Bare window with text$|--text" "tonequill|$program|^Tonequill$|")
for extra in "$@"; do
    subjects+=("${extra%%=*}|$(readlink -f "${extra#*=}")|^Tonequill$|")
done
if command -v audacious >/dev/null; then
    subjects+=("audacious|$(command -v audacious)|^Audacious$|")
else
    echo "audacious is not installed: left out"
fi

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_workspace tq_startup

bench_display "$display" tray

# Each program gets its own settings and data folders, empty at first (so an empty playlist), and
# keeps the user's caches (GStreamer's registry, fonts). The CPU is the whole process's, read
# from its resource use when it is killed (exact, where /proc counts in clock ticks).
python3 - "$work" "$runs" "${SETTLE_SECONDS:-2}" "${subjects[@]}" <<'PY'
import os, statistics, subprocess, sys, time

work, runs, settle = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
subjects = [s.split("|", 3) for s in sys.argv[4:]]

def status(pid, key, file="status"):
    for line in open(f"/proc/{pid}/{file}"):
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0

def start_once(label, path, name, arguments):
    folder = os.path.join(work, label)
    env = dict(os.environ, TONEQUILL_AUDIO_SINK="fakesink")
    for key, sub in (("TONEQUILL_HOME", "home"), ("XDG_RUNTIME_DIR", "run"),
                     ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data")):
        env[key] = os.path.join(folder, sub)
        os.makedirs(env[key], mode=0o700, exist_ok=True)
    log = open(os.path.join(folder, "out.log"), "w")
    began = time.monotonic()
    process = subprocess.Popen([path] + arguments.split(), env=env, stdout=log, stderr=log)
    shown = None
    while time.monotonic() - began < 30:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name", name],
                               capture_output=True, text=True).stdout.strip()
        if found:
            shown = (time.monotonic() - began) * 1000
            break
        time.sleep(0.02)
    if shown is not None:
        time.sleep(settle)
        rss, threads = status(process.pid, "VmRSS"), status(process.pid, "Threads")
        pss = status(process.pid, "Pss", "smaps_rollup")
    process.kill()
    _, _, usage = os.wait4(process.pid, 0)
    if shown is None:
        print(f"{label}: no window within 30 s", file=sys.stderr)
        return None
    return ((usage.ru_utime + usage.ru_stime) * 1000, rss / 1024, pss / 1024, threads, shown)

# One start of each first, not counted: the first start writes the settings and the file
# associations, and the caches fill.
for s in subjects:
    start_once(*s)
rows = {s[0]: [] for s in subjects}
for _ in range(runs):
    for s in subjects:
        row = start_once(*s)
        if row:
            rows[s[0]].append(row)

print(f"start-up with an empty playlist, until {settle:g} s after the first window is shown; medians of {runs} starts")
print(f"{'':12} {'cpu ms min/med':>15} {'rss MiB min/med':>16} {'pss MiB':>8} {'threads':>7} "
      f"{'window ms':>9} {'cpu x bare':>10} {'rss x bare':>10}")
med = {label: [statistics.median(c) for c in zip(*r)] for label, r in rows.items() if r}
base = med.get("bare")
for label, m in med.items():
    cpu, rss = (min(c) for c in list(zip(*rows[label]))[:2])
    print(f"{label:12} {cpu:7.0f}/{m[0]:<7.0f} {rss:8.1f}/{m[1]:<7.1f} {m[2]:8.1f} {m[3]:7.0f} {m[4]:9.0f} "
          f"{m[0] / base[0]:10.2f} {m[1] / base[1]:10.2f}")
PY
