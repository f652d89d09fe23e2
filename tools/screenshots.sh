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

# The states off the main path (a failed list, rows kept offline, a picker without its catalog,
# the contact form's text and alerts, landscape and narrow windows), photographed by a test that
# reaches each of them in the whole app, once per theme.
edge_states=(phone-news-failed phone-news-offline phone-picker-failed phone-contact-filled
    phone-alert-cannot-send phone-alert-prepared desktop-news-failed desktop-news-offline
    desktop-picker-failed desktop-contact-filled desktop-alert-cannot-send desktop-alert-prepared
    phone-landscape-news narrow-news)
cmake --build "$build" --target tst_edgeshots >/dev/null
for theme in "${themes[@]}"; do
    read -r theme_name material_theme <<<"$theme"
    echo "screenshots: states off the main path, $theme_name"
    rm -rf "$build/screenshots/edges"
    env -u LC_ALL LANG=C.UTF-8 LC_TIME=es_ES.UTF-8 QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
        QT_QUICK_CONTROLS_MATERIAL_THEME="$material_theme" "$build/bin/tst_edgeshots" >"$work/edges-$theme_name.log" 2>&1 \
        || { cat "$work/edges-$theme_name.log" >&2; exit 1; }
    for state in "${edge_states[@]}"; do
        form=${state%%-*}
        rest=${state#*-}
        [[ "$state" == phone-landscape-* ]] && { form=phone-landscape; rest=${state#phone-landscape-}; }
        [[ -f "$build/screenshots/edges/$state.png" ]] || { echo "screenshots: no $state.png" >&2; exit 1; }
        cp "$build/screenshots/edges/$state.png" "$out/$form-$theme_name-$rest.png"
    done
done

# Lossless, and only where the tool is there: the pictures are committed.
if command -v optipng >/dev/null 2>&1; then
    optipng -quiet -o2 -strip all "$out"/{phone,desktop,narrow}-*.png
fi
echo "screenshots: $(du -ch "$out"/{phone,desktop,narrow}-*.png | tail -1 | cut -f1) in $out"
