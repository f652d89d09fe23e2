#!/usr/bin/env bash
# `make run`: the demo service on a free loopback port, then the app against it. Extra
# arguments go to the app; DEMO_ARGS (e.g. "--latency 800 --fail prl/faq=hang") to the service.
set -euo pipefail
build=${1:-build}
shift || true

# shellcheck source=tools/demo-service.sh
source "$(dirname "$0")/demo-service.sh"
# shellcheck disable=SC2086 # DEMO_ARGS is a list of options on purpose
start_demo_service "$build" run - ${DEMO_ARGS:-}

if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no display here; starting the app offscreen once, with screenshots in $build/screenshots"
    QT_QPA_PLATFORM=offscreen "$build/bin/quelvora-prl" --base-url "$url" --self-test \
        --screenshot-dir "$build/screenshots" "$@"
    exit $?
fi
"$build/bin/quelvora-prl" --base-url "$url" "$@"
