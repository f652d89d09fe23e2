#!/usr/bin/env bash
# `make run`: the demo service on a free loopback port, then the app against it. Extra
# arguments go to the app; DEMO_ARGS (e.g. "--latency 800 --fail prl/faq=hang") to the service.
set -euo pipefail
build=${1:-build}
shift || true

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

# shellcheck disable=SC2086 # DEMO_ARGS is a list of options on purpose
"$build/bin/quelvora-demo-service" --port 0 --url-file "$work/url" ${DEMO_ARGS:-} &
service_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/url" ]] && break
    kill -0 "$service_pid" 2>/dev/null || { echo "run: the demo service did not start" >&2; exit 1; }
    sleep 0.1
done
[[ -s "$work/url" ]] || { echo "run: the demo service did not come up" >&2; exit 1; }
url=$(<"$work/url")

if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no display here; starting the app offscreen once, with screenshots in $build/screenshots"
    QT_QPA_PLATFORM=offscreen "$build/bin/quelvora-prl" --base-url "$url" --self-test \
        --screenshot-dir "$build/screenshots" "$@"
    exit $?
fi
"$build/bin/quelvora-prl" --base-url "$url" "$@"
