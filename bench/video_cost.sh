#!/bin/bash
# CPU of the video window playing a 640x360 30 fps clip with its picture at 100% and at 150% of
# the clip's area, against a bare playbin showing the same clip at the same size, in interleaved
# rounds, min and median.
#   bench/video_cost.sh [build-dir] [display-number] [seconds] [rounds]
# VIDEO_COST_BEFORE=/path/to/an/older/tonequill adds a row for that build.
# The baseline is playbin with "videoconvert ! videoscale ! caps at the size ! ximagesink": the
# least a player without a GPU does to show the picture at that size (decode, one conversion and
# one scaling per frame, one image put to the X server), with no toolkit around it.
# Needs Xvfb, openbox, trayer, xdotool, xdpyinfo, python3 and gst-launch-1.0 (x264enc, mp4mux);
# tools/setup.sh installs them (VIDEO_COST_DEBUG also needs import, of imagemagick). Everything it
# makes lives in a temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
display=${2:-27}
seconds=${3:-10}
rounds=${4:-5}
program=$(readlink -f "$build/tonequill")
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
before=${VIDEO_COST_BEFORE:-}
[ -z "$before" ] || before=$(readlink -f "$before")

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_require "${display_tools[@]}" python3:python3 gst-launch-1.0:gstreamer1.0-tools
bench_workspace tq_video

clip="$work/Test Clip.mp4"
gst-launch-1.0 -q videotestsrc num-buffers=$(((seconds + 15) * 30)) pattern=smpte \
    ! video/x-raw,width=640,height=360,framerate=30/1 ! x264enc bitrate=1500 speed-preset=veryfast \
    ! mp4mux ! filesink location="$clip"
uri=$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$clip")

bench_display "$display" tray

# The video window around its video area, in pixels: the margins and borders on both sides, and
# above and below it the menu bar, the gaps and the panel. Measured on this setup with
# VIDEO_COST_DEBUG=1, which saves a screenshot of each run to /tmp/video_cost_*.png.
side=${VIDEO_COST_SIDES:-16}
below=${VIDEO_COST_ROWS:-307}

players=(tonequill)
[ -n "$before" ] && players+=(before)
players+=(playbin)
sizes=("640 360 100%" "784 441 150%")

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One round: a line "who size cpu%" in $work/results.
measure() {
    local who=$1 width=$2 height=$3 label=$4 dir pid window c0 c1 exe
    dir=$(mktemp -d "$work/run.XXXXXX")
    mkdir -p "$dir/home/Playlists" "$dir/config" "$dir/data" "$dir/run"
    chmod 700 "$dir/run"
    case $who in
    tonequill | before)
        exe=$program
        [ "$who" = before ] && exe=$before
        printf '%s\r\n' "$clip" >"$dir/home/Playlists/default_video_playlist.plf"
        XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
            TONEQUILL_HOME="$dir/home" TONEQUILL_AUDIO_SINK=fakesink "$exe" >"$dir/out.log" 2>&1 &
        pid=$!
        pids+=($pid)
        sleep 4
        # Playback, Play Different, Play Video File, from the main window.
        for w in $(xdotool search --pid "$pid" --onlyvisible --name "." 2>/dev/null); do
            [ "$(xdotool getwindowname "$w")" = Tonequill ] \
                && [ "$(xdotool getwindowgeometry "$w" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')" -gt 200 ] \
                && xdotool windowactivate --sync "$w" 2>/dev/null
        done
        for key in alt+p d d; do xdotool key "$key"; sleep 0.3; done
        sleep 1.5
        window=
        for w in $(xdotool search --pid "$pid" --onlyvisible --name "." 2>/dev/null); do
            [ "$(xdotool getwindowname "$w")" = "Video Player - Tonequill" ] && window=$w
        done
        xdotool windowsize --sync "$window" $((width + side)) $((height + below)) || true
        xdotool windowactivate --sync "$window" 2>/dev/null || true
        xdotool key p || true
        ;;
    playbin)
        gst-launch-1.0 -q playbin uri="$uri" audio-sink=fakesink \
            video-sink="videoconvert ! videoscale ! video/x-raw,width=$width,height=$height ! ximagesink" \
            >"$dir/out.log" 2>&1 &
        pid=$!
        pids+=($pid)
        ;;
    esac
    sleep 3
    kill -0 "$pid" 2>/dev/null || { echo "$who did not start or ended early" >&2; return 0; }
    [ -n "${VIDEO_COST_DEBUG:-}" ] && import -window root "/tmp/video_cost_${who}_$label.png"
    c0=$(cpu_ticks "$pid")
    sleep "$seconds"
    c1=$(cpu_ticks "$pid" 2>/dev/null) || { echo "$who ended early" >&2; return 0; }
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v who="$who" -v l="$label" -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" -v t="$seconds" \
        'BEGIN {printf "%s %s %.1f\n", who, l, c * 100 / hz / t}' >>"$work/results"
}

: >"$work/results"
for round in $(seq "$rounds"); do
    for size in "${sizes[@]}"; do
        for who in "${players[@]}"; do measure "$who" $size; done
    done
done
[ -n "${VIDEO_COST_DEBUG:-}" ] && cat "$work/results"

echo "a 640x360 30 fps clip shown for $seconds s, $rounds interleaved rounds; cpu % of one core"
printf "%-10s %-6s %16s %22s\n" "" "area" "cpu % min median" "median / bare playbin"
for size in "${sizes[@]}"; do
    label=${size##* }
    for who in "${players[@]}"; do
        python3 - "$who" "$label" "$work/results" <<'PY'
import statistics, sys
who, label, path = sys.argv[1], sys.argv[2], sys.argv[3]
rows = [line.split() for line in open(path)]
mine = sorted(float(r[2]) for r in rows if r[0] == who and r[1] == label)
base = [float(r[2]) for r in rows if r[0] == "playbin" and r[1] == label]
ratio = statistics.median(mine) / statistics.median(base) if base and statistics.median(base) else float("nan")
print("%-10s %-6s %7.1f %7.1f %22.2f" % (who, label, mine[0], statistics.median(mine), ratio))
PY
    done
done
