# Shared by the whole-program benchmark scripts (sourced): a temporary folder `work` and the
# processes started for the run (`pids`), both gone when the script ends; the display; the
# check for the tools a script needs.
bench_workspace() {
    work=$(mktemp -d "/tmp/$1.XXXXXX")
    pids=()
    trap bench_cleanup EXIT
}

bench_cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# What bench_display and the scripts that drive the player's windows need, for bench_require.
display_tools=(Xvfb:xvfb openbox:openbox trayer:trayer xdotool:xdotool xdpyinfo:x11-utils)

# DISPLAY=:N, with Xvfb and openbox started there unless a server already answers; with "tray",
# also a notification area (trayer) when there is none, or the player says that it has none.
bench_display() {
    export DISPLAY=":$1"
    if ! xdpyinfo >/dev/null 2>&1; then
        Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
        pids+=($!)
        sleep 1
        openbox >/dev/null 2>&1 &
        pids+=($!)
        sleep 1
    fi
    if [ "${2:-}" = tray ] && ! xdotool search --class trayer >/dev/null 2>&1 && command -v trayer >/dev/null; then
        trayer --edge bottom --align right --widthtype pixel --width 200 --height 30 >/dev/null 2>&1 &
        pids+=($!)
        sleep 1
    fi
}

# Stops, naming what is missing, unless every command is there. Each argument is a command and
# the Debian package that brings it, "command:package"; tools/setup.sh installs them all.
bench_require() {
    local need missing=() packages=()
    for need in "$@"; do
        command -v "${need%%:*}" >/dev/null 2>&1 && continue
        missing+=("${need%%:*}")
        packages+=("${need#*:}")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "missing: ${missing[*]}; tools/setup.sh installs them (or: apt-get install ${packages[*]})" >&2
    exit 1
}
