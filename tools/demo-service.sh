# Sourced by the scripts that run the app against the demo service. `start_demo_service BUILD
# NAME LOG [ARGS...]` starts it on a free loopback port in a folder of its own ($work), stops it
# and removes the folder when the script exits, and leaves its base URL in $url. NAME prefixes
# the messages; LOG is "-" for the service to write to the terminal, or a name in $work, shown
# only if the service fails to start.
work=$(mktemp -d)
service_pid=
cleanup() {
    local status=$?
    if [[ -n "$service_pid" ]]; then
        kill "$service_pid" 2>/dev/null || true
        wait "$service_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

start_demo_service() {
    local build=$1 name=$2 log=$3
    shift 3
    if [[ "$log" == - ]]; then
        "$build/bin/quelvora-demo-service" --port 0 --url-file "$work/url" "$@" &
    else
        "$build/bin/quelvora-demo-service" --port 0 --url-file "$work/url" "$@" >"$work/$log" 2>&1 &
    fi
    service_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/url" ]] && break
        if ! kill -0 "$service_pid" 2>/dev/null; then
            [[ "$log" == - ]] || cat "$work/$log" >&2
            echo "$name: the demo service did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    [[ -s "$work/url" ]] || { echo "$name: the demo service did not come up" >&2; exit 1; }
    url=$(<"$work/url")
}
