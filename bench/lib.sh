# Shared by the whole-program benchmark scripts (sourced): a temporary folder `work` and the
# processes started for the run (`pids`), both gone when the script ends.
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
