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

# shellcheck source=tools/demo-service.sh
source "$(dirname "$0")/demo-service.sh"
start_demo_service "$build" screenshots service.log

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
