#!/bin/bash
# Wake-ups and CPU while an MP3 plays through a PulseAudio null sink: the program against the
# best peer (Audacious, skipped when absent) and a bare playbin with the same sink, in interleaved
# rounds, min and median; then how late Pause and a drop to the lowest volume are heard, measured
# from the sink's recording.
#   bench/play_cost.sh [build-dir] [display-number] [seconds] [rounds]
# PLAY_COST_BEFORE=/path/to/an/older/tonequill adds a row for that build.
# Needs Xvfb, openbox, trayer, xdotool, xdpyinfo, pulseaudio, pactl and parec (pulseaudio-utils),
# python3 and gst-launch-1.0 (lamemp3enc, id3v2mux); tools/setup.sh installs them. Everything it
# makes lives in a temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
display=${2:-27}
seconds=${3:-20}
rounds=${4:-5}
program=$(readlink -f "$build/tonequill")
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
before=${PLAY_COST_BEFORE:-}
[ -z "$before" ] || before=$(readlink -f "$before")

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_require "${display_tools[@]}" python3:python3 \
    gst-launch-1.0:gstreamer1.0-tools pulseaudio:pulseaudio pactl:pulseaudio-utils parec:pulseaudio-utils
bench_workspace tq_play

# A sound server of our own with nothing but a null sink: no other client, no suspend on idle.
export PULSE_RUNTIME_PATH="$work/pulse" PULSE_SERVER="unix:$work/pulse/native"
mkdir -p "$work/pulse"
HOME="$work/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=bench" -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

# Long enough for any round; a steady tone, so silence in the recording means the command was heard.
song="$work/Play Artist - Play Title.mp3"
length=$((seconds + 30))
gst-launch-1.0 -q audiotestsrc num-buffers=$((length * 44100 / 1024)) samplesperbuffer=1024 freq=440 volume=0.8 \
    ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
    ! taginject tags="title=PlayTitle,artist=PlayArtist" ! lamemp3enc target=bitrate bitrate=192 cbr=true \
    ! id3v2mux ! filesink location="$song"
uri=$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$song")

bench_display "$display" tray

players=(tonequill)
[ -n "$before" ] && players+=(before)
command -v audacious >/dev/null && players+=(audacious)
players+=(playbin)

# Starts a player on the song in fresh folders; prints its process id.
start() {
    local who=$1 dir
    dir=$(mktemp -d "$work/run.XXXXXX")
    mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/run"
    chmod 700 "$dir/run"
    (
        export XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data"
        case $who in
        tonequill) TONEQUILL_HOME="$dir/home" TONEQUILL_AUDIO_SINK=pulse exec "$program" "$song" ;;
        before) TONEQUILL_HOME="$dir/home" TONEQUILL_AUDIO_SINK=pulse exec "$before" "$song" ;;
        audacious) HOME="$dir/home" exec audacious "$song" ;;
        playbin) exec gst-launch-1.0 -q playbin uri="$uri" audio-sink=pulsesink video-sink=fakesink ;;
        esac
    ) >"$dir/out.log" 2>&1 &
    echo $!
}

# "name switches" per thread, voluntary and involuntary context switches together.
threads() {
    local pid=$1 task
    for task in /proc/"$pid"/task/*; do
        awk -v name="$(cat "$task/comm" 2>/dev/null)" -v tid="${task##*/}" \
            '/ctxt_switches/ {s += $2} END {gsub(/ /, "_", name); print tid, name, s}' "$task/status" 2>/dev/null || true
    done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One round of one player: a line "who wakeups/s cpu% thread=rate,..." in $work/results.
measure() {
    local who=$1 pid t0 t1 c0 c1
    pid=$(start "$who")
    pids+=($pid)
    sleep 5
    kill -0 "$pid" 2>/dev/null || { echo "$who did not start or ended early" >&2; return 0; }
    threads "$pid" >"$work/t0"
    c0=$(cpu_ticks "$pid")
    sleep "$seconds"
    threads "$pid" >"$work/t1"
    c1=$(cpu_ticks "$pid" 2>/dev/null) || { echo "$who ended early" >&2; return 0; }
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # Threads present at both ends, by thread id; their names summed.
    awk -v who="$who" -v t="$seconds" -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" '
        NR == FNR {start[$1] = $3; next}
        ($1 in start) {d = $3 - start[$1]; total += d; by[$2] += d}
        END {
            printf "%s %.1f %.1f", who, total / t, c * 100 / hz / t
            n = 0
            for (k in by) order[++n] = k
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (by[order[j]] > by[order[i]]) {x = order[i]; order[i] = order[j]; order[j] = x}
            sep = " "
            for (i = 1; i <= n && i <= 5; i++) {printf "%s%s=%.0f", sep, order[i], by[order[i]] / t; sep = ","}
            printf "\n"
        }' "$work/t0" "$work/t1" >>"$work/results"
}

: >"$work/results"
for round in $(seq "$rounds"); do
    for who in "${players[@]}"; do measure "$who"; done
done
[ -n "${PLAY_COST_DEBUG:-}" ] && cat "$work/results"

echo "playing $seconds s of an MP3 through a PulseAudio null sink, $rounds interleaved rounds"
printf "%-10s %22s %20s   %s\n" "" "wake-ups/s min median" "cpu % min median" "busiest threads (median round, wake-ups/s)"
for who in "${players[@]}"; do
    python3 - "$who" "$work/results" <<'PY'
import statistics, sys
who, path = sys.argv[1], sys.argv[2]
rows = [line.split() for line in open(path) if line.split()[0] == who]
wake = sorted(float(r[1]) for r in rows)
cpu = sorted(float(r[2]) for r in rows)
median_row = sorted(rows, key=lambda r: float(r[1]))[len(rows) // 2]
print("%-10s %10.1f %10.1f %9.2f %9.2f   %s" % (who, wake[0], statistics.median(wake), cpu[0],
      statistics.median(cpu), median_row[3] if len(median_row) > 3 else ""))
PY
done

# How late a command is heard: the recording of the sink's monitor is read as it comes, each
# block stamped on arrival (later than it was played, so the figures are upper bounds). The
# command is sent at a stamped moment; the first silent block after it marks when it was heard.
heard_after() {
    local who=$1 action=$2 pid window
    [ "$who" = tonequill ] || [ "$who" = before ] || return 0
    pid=$(start "$who")
    pids+=($pid)
    sleep 5
    # The main window (not the tray icon, nor a window whose class carries the name).
    window=
    for w in $(xdotool search --pid "$pid" --onlyvisible --name "." 2>/dev/null); do
        [ "$(xdotool getwindowname "$w")" = Tonequill ] \
            && [ "$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')" -gt 200 ] \
            && window=$w
    done
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    python3 - "$action" "$window" <<'PY'
import array, math, subprocess, sys, time
action, window = sys.argv[1], sys.argv[2]
rate, block = 44100, 441  # 10 ms blocks of stereo s16
rec = subprocess.Popen(["parec", "--device=bench.monitor", "--format=s16le", "--rate=44100", "--channels=2",
                        "--latency-msec=5", "--raw"], stdout=subprocess.PIPE)
def level():
    data = rec.stdout.read(block * 4)
    samples = array.array("h", data)
    return time.monotonic(), math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))
# Wait for sound (the program starts at half volume), then let it play a moment.
start = time.monotonic()
while level()[1] < 50:
    if time.monotonic() - start > 10:
        print("%-10s %-7s no sound" % ("", action)); sys.exit(0)
t_end = time.monotonic() + 1.0
while level()[0] < t_end:
    pass
if action == "pause":
    sent = time.monotonic()
    subprocess.run(["xdotool", "key", "--window", window, "u"])
else:
    # The volume pop-up's "Lowest Volume (Mute)", by its mnemonic.
    subprocess.run(["xdotool", "mousemove", "--window", window, "214", "100", "click", "3"])
    time.sleep(0.4)
    while level()[1] < 50:
        pass
    sent = time.monotonic()
    subprocess.run(["xdotool", "key", "l"])
heard = None
while time.monotonic() - sent < 3:
    t, rms = level()
    if t > sent and rms < 5:
        heard = t - sent
        break
rec.kill()
print("%.0f" % (heard * 1000) if heard is not None else "never")
PY
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

echo
echo "heard after the command (ms, upper bound; min median of $rounds)"
for who in "${players[@]}"; do
    [ "$who" = tonequill ] || [ "$who" = before ] || continue
    for action in pause mute; do
        values=()
        for round in $(seq "$rounds"); do values+=("$(heard_after "$who" "$action")"); done
        python3 -c '
import statistics, sys
who, action, vals = sys.argv[1], sys.argv[2], sys.argv[3:]
nums = sorted(float(v) for v in vals if v.replace(".", "").isdigit())
print("%-10s %-6s %s" % (who, action, "%6.0f %6.0f  (%s)" % (nums[0], statistics.median(nums), " ".join(vals)) if nums else " ".join(vals)))
' "$who" "$action" "${values[@]}"
    done
done
