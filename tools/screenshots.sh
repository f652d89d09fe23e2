#!/usr/bin/env bash
# `make screenshots`: the app's self-test walks every screen against the demo service, offscreen,
# once per form factor and theme; the main screens' pictures go to docs/screenshots/ as
# <form>-<theme>-<screen>.png (phone-light-news.png). Usage: screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
build=${1:-build}
out=${2:-docs/screenshots}

forms=("phone 400x860" "desktop 1280x800")
themes=("light Light" "dark Dark")
screens=(news filter publications publication-list faq-expanded contact)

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

"$build/bin/quelvora-demo-service" --port 0 --url-file "$work/url" >"$work/service.log" 2>&1 &
service_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/url" ]] && break
    kill -0 "$service_pid" 2>/dev/null || { cat "$work/service.log" >&2; echo "screenshots: the demo service did not start" >&2; exit 1; }
    sleep 0.1
done
[[ -s "$work/url" ]] || { echo "screenshots: the demo service did not come up" >&2; exit 1; }
url=$(<"$work/url")

mkdir -p "$out"
for form in "${forms[@]}"; do
    read -r form_name size <<<"$form"
    for theme in "${themes[@]}"; do
        read -r theme_name material_theme <<<"$theme"
        run="$work/$form_name-$theme_name"
        # A home of its own: the default framing and language, and nothing of the user's touched.
        # Dates as a reader in Spain sees them; Qt reads LC_TIME itself, so the locale need not
        # be installed.
        mkdir -p "$run/home" "$run/shots" "$run/runtime"
        chmod 700 "$run/runtime"
        echo "screenshots: $form_name $size, $theme_name"
        env -u LC_ALL LANG=C.UTF-8 LC_TIME=es_ES.UTF-8 HOME="$run/home" XDG_CONFIG_HOME="$run/home/config" XDG_CACHE_HOME="$run/home/cache" \
            XDG_DATA_HOME="$run/home/data" XDG_RUNTIME_DIR="$run/runtime" \
            QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
            QT_QUICK_CONTROLS_MATERIAL_THEME="$material_theme" QUELVORA_WINDOW_SIZE="$size" \
            "$build/bin/quelvora-prl" --base-url "$url" --self-test --screenshot-dir "$run/shots"
        for screen in "${screens[@]}"; do
            [[ -f "$run/shots/$screen.png" ]] || { echo "screenshots: the self-test saved no $screen.png" >&2; exit 1; }
            cp "$run/shots/$screen.png" "$out/$form_name-$theme_name-$screen.png"
        done
    done
done

# Lossless, and only where the tool is there: the pictures are committed.
if command -v optipng >/dev/null 2>&1; then
    optipng -quiet -o2 -strip all "$out"/{phone,desktop}-*.png
fi
echo "screenshots: $(du -ch "$out"/{phone,desktop}-*.png | tail -1 | cut -f1) in $out"
