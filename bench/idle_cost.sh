#!/bin/bash
# Wake-ups and CPU of the whole program over a window of seconds: idle with a 100,000-song
# default playlist and its windows shown, then while a song plays.
#   bench/idle_cost.sh [build-dir] [display-number] [seconds]
# Needs Xvfb, openbox, trayer, xdotool, xdpyinfo, python3 and gst-launch-1.0 (lamemp3enc,
# id3v2mux); tools/setup.sh installs them (IDLE_DEBUG also needs xwininfo, and import of
# imagemagick). Everything it makes lives in a temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
display=${2:-27}
seconds=${3:-20}
program=$(readlink -f "$build/tonequill")
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_require "${display_tools[@]}" python3:python3 gst-launch-1.0:gstreamer1.0-tools
bench_workspace tq_idle

mkdir -p "$work/home/Playlists" "$work/run" "$work/songs"
chmod 700 "$work/run"
song="$work/songs/Idle Artist - Idle Title.mp3"
gst-launch-1.0 -q audiotestsrc num-buffers=4000 freq=440 volume=0.1 ! audioconvert \
    ! taginject tags="title=IdleTitle,artist=IdleArtist" ! lamemp3enc ! id3v2mux ! filesink location="$song"

# The pair: the song first, then 99,999 more songs, each a real file: hard links to the song, or
# to a copy of it for every 50,000 (a file takes at most 65,000 links on ext4). Each shows as the
# song does.
python3 - "$work/home/Playlists" "$song" <<'PY'
import os, shutil, sys
folder, song = sys.argv[1], sys.argv[2]
paths = [song]
for i in range(1, 100000):
    paths.append(os.path.join(os.path.dirname(song), "Artist %05d - Title %05d.mp3" % (i, i)))
    if i % 50000 == 0:
        shutil.copyfile(song, paths[-1])
    else:
        os.link(paths[i // 50000 * 50000], paths[-1])
names = ["IdleArtist - IdleTitle"] * len(paths)
open(folder + "/default_playlist.plf", "w", newline="").write("\r\n".join(paths) + "\r\n")
open(folder + "/default_named_playlist.plf", "w", newline="").write("\r\n".join(names) + "\r\n")
PY

bench_display "$display" tray

export TONEQUILL_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TONEQUILL_AUDIO_SINK=fakesink
"$program" >"$work/out.log" 2>&1 &
pid=$!
pids+=($pid)
sleep 6
[ -n "${IDLE_DEBUG:-}" ] && { for w in $(xdotool search --pid "$pid" --name "."); do echo "$w $(xdotool getwindowname $w) $(xwininfo -id $w | grep -E "Width|Height|Map State" | tr -s " " | tr "\n" " ")"; done; }

# "thread switches": the context switches of each thread (each one a wake-up); and utime+stime
# in clock ticks.
switches() {
    local task
    for task in /proc/$pid/task/*; do
        awk -v tid="${task##*/}" '/ctxt_switches/ {s += $2} END {print tid, s}' "$task/status" 2>/dev/null || true
    done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
main_switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$pid/status"; }

measure() {
    local label=$1 s m0 c0 m1 c1 hz
    hz=$(getconf CLK_TCK)
    switches >"$work/s0"; m0=$(main_switches); c0=$(cpu_ticks)
    sleep "$seconds"
    switches >"$work/s1"; m1=$(main_switches); c1=$(cpu_ticks)
    # By thread: one that ends meanwhile takes its count with it, and a new one counts from zero.
    s=$(awk 'NR == FNR {start[$1] = $2; next} {total += $2 - start[$1]} END {print total + 0}' "$work/s0" "$work/s1")
    awk -v l="$label" -v s="$s" -v m=$((m1 - m0)) -v c=$((c1 - c0)) -v hz="$hz" -v t="$seconds" \
        'BEGIN {printf "%-8s wake-ups/s all threads %6.1f  main thread %6.1f  cpu %5.0f ms in %d s\n", l, s / t, m / t, c * 1000 / hz, t}'
}

# Without a tray (openbox has none) the program says so once in a message box.
for w in $(xdotool search --pid "$pid" --onlyvisible --name "System Tray" 2>/dev/null); do
    xdotool windowactivate --sync "$w" 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
    sleep 1
done
window=$(xdotool search --pid "$pid" --onlyvisible --name "^Tonequill$" | head -1)
# Every window that can stay open, opened through the menus of the main window.
# The tool buttons down the right of the main window open the other windows (fixed places
# under openbox on a fresh display).
# Each new window is moved to the right, clear of the buttons.
x=480
for y in 54 74 94 115 135; do
    xdotool mousemove 427 "$y" click 1 || true
    sleep 1.5
    xdotool key Escape || true
    for w in $(xdotool search --pid "$pid" --onlyvisible --name "." 2>/dev/null); do
        case "$(xdotool getwindowname "$w")" in
        Tonequill | "Playlist Editor" | "") ;;
        *) [ "$(xdotool getwindowgeometry "$w" | awk '/Position/ {split($2, p, ","); print p[1]}')" -lt 470 ] \
               && { xdotool windowmove "$w" "$x" 0 || true; x=$((x + 60)); } ;;
        esac
    done
    sleep 0.5
done
echo "windows shown: $(xdotool search --pid "$pid" --onlyvisible --name '.' 2>/dev/null | while read -r w; do xdotool getwindowname "$w"; done | tr '\n' '|')"

[ -n "${IDLE_DEBUG:-}" ] && import -display "$DISPLAY" -window root /tmp/idle_shot.png
measure idle
# The real song is the first row of the playlist editor; then the play button (fixed places
# under openbox on a fresh display).
xdotool mousemove 260 276 click 1 || true
sleep 0.3
xdotool key Home || true
sleep 0.3
xdotool mousemove 86 202 click 1 || true
sleep 2
[ -n "${IDLE_DEBUG:-}" ] && import -display "$DISPLAY" -window root /tmp/idle_shot2.png
measure playing
