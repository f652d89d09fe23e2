#!/usr/bin/env bash
# Builds the .deb into a folder of its own and reads it without installing it: the control data
# (Depends carries the linked libraries and every QML module the app loads at run time) and the
# file list (the app, its desktop files and Debian's documents, nothing else), the binary's run-time
# search path and, given a lintian, what Debian's own checker says of the package.
# Usage: check-deb.sh BUILD_DIR WORK_DIR [LINTIAN]
set -euo pipefail
build=$1
work=$2
lintian=${3:-}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
qml_root=$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/qml)

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
shopt -s nullglob
debs=("$work"/quelvora-prl_*.deb)
[[ ${#debs[@]} -eq 1 ]] || { echo "FAIL: expected one quelvora-prl_*.deb in $work, found ${#debs[@]}" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# --- control data
for field in Package Version Architecture Maintainer Section Homepage Description; do
    [[ -n "$(dpkg-deb -f "$deb" "$field")" ]] || fail "the control data has no $field"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ -n "$depends" ]] || fail "Depends is empty"
mapfile -t depended < <(tr ',' '\n' <<<"$depends" | sed -E 's/^[[:space:]]+//; s/[[:space:]].*$//' | grep -v '^$')
depends_on() {
    local wanted=$1 name
    for name in "${depended[@]}"; do
        [[ "$name" == "$wanted" ]] && return 0
    done
    return 1
}

# The QML modules the pages import, closed over what those modules load in turn (their
# qmldir's import lines and their own pages' imports: the Material style's Templates, say).
# Each must come with a package Depends names. A qmldir's depends line is a hint for tools,
# not loaded: followed where that module is installed, noted where not.
declare -A seen=()
queue=()
while read -r module; do
    queue+=("import $module")
done < <(grep -rhoE '^import[[:space:]]+[A-Za-z][A-Za-z0-9_.]*' "$source_dir/src" --include='*.qml' |
    awk '{print $2}' | sort -u)
while [[ ${#queue[@]} -gt 0 ]]; do
    read -r how module <<<"${queue[0]}"
    queue=("${queue[@]:1}")
    [[ -n "${seen[$module]:-}" || "$module" == Quelvora ]] && continue
    dir="$qml_root/${module//.//}"
    if [[ ! -f "$dir/qmldir" ]]; then
        if [[ "$how" == import ]]; then
            fail "$module is imported but not installed here ($dir)"
        else
            echo "note: $module is named as a dependency but not installed here; not loaded"
        fi
        continue
    fi
    seen[$module]=1
    while read -r next; do
        queue+=("$next")
    done < <({
        grep -hE '^(import|depends)[[:space:]]' "$dir/qmldir" | awk '{print $1, $2}'
        cat "$dir"/*.qml 2>/dev/null | grep -oE '^import[[:space:]]+[A-Za-z][A-Za-z0-9_.]*'
    } | sort -u)
done
declare -A modulePackages=()
for module in "${!seen[@]}"; do
    package=$(dpkg -S "$qml_root/${module//.//}/qmldir" 2>/dev/null | head -1 | cut -d: -f1)
    if [[ -z "$package" ]]; then
        fail "no Debian package owns the QML module $module"
        continue
    fi
    modulePackages[$package]+="$module "
done
for package in $(printf '%s\n' "${!modulePackages[@]}" | sort); do
    depends_on "$package" || fail "Depends lacks $package (QML ${modulePackages[$package]% })"
done
echo "QML modules loaded: $(printf '%s\n' "${!seen[@]}" | sort | tr '\n' ' ')"

# Linked libraries, as dpkg-shlibdeps found them; plugins Qt loads by name.
for package in libqt6quick6 libqt6qml6 libqt6gui6 libqt6network6 libqt6svg6 qt6-qpa-plugins; do
    depends_on "$package" || fail "Depends lacks $package"
done

# Programs the app runs: xdg-mime and xdg-open hand the mail and the links to the desktop.
depends_on xdg-utils || fail "Depends lacks xdg-utils (the mail and link hand-over)"

# --- file list: exactly the app, its desktop files, and the copyright, changelog, manual page
# and lintian overrides Debian asks for
mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./|/|' | sort)
mapfile -t expected < <(sort <<'EOF'
/usr/bin/quelvora-prl
/usr/share/applications/es.quelvora.prl.desktop
/usr/share/icons/hicolor/scalable/apps/es.quelvora.prl.svg
/usr/share/metainfo/es.quelvora.prl.metainfo.xml
/usr/share/doc/quelvora-prl/copyright
/usr/share/doc/quelvora-prl/changelog.gz
/usr/share/man/man1/quelvora-prl.1.gz
/usr/share/lintian/overrides/quelvora-prl
EOF
)
if [[ "$(printf '%s\n' "${files[@]}")" != "$(printf '%s\n' "${expected[@]}")" ]]; then
    fail "the package's files differ from the expected ones:"
    diff <(printf '%s\n' "${expected[@]}") <(printf '%s\n' "${files[@]}") >&2 || true
fi

# --- the binary finds its libraries where Debian puts them, never in the build folder
dpkg-deb -x "$deb" "$work/root"
binary="$work/root/usr/bin/quelvora-prl"
if [[ -x "$binary" ]]; then
    paths=$(readelf -d "$binary" | grep -E 'R(UN)?PATH' || true)
    [[ -z "$paths" ]] || fail "the installed binary carries a search path: $paths"
else
    fail "the package's /usr/bin/quelvora-prl is not executable"
fi

# --- lintian: an error or a warning fails; the pedantic and informational tags are shown for a
# look. It refuses to run as root unless told to, and CI runs as root.
if [[ -n "$lintian" ]]; then
    as_root=()
    [[ $(id -u) -eq 0 ]] && as_root=(--allow-root)
    status=0
    report=$("$lintian" -I --pedantic --fail-on error,warning "${as_root[@]}" "$deb" 2>&1) || status=$?
    echo "lintian -I --pedantic:"
    printf '%s\n' "${report:-(nothing)}"
    if grep -qE '^[EW]: ' <<<"$report"; then
        fail "lintian reports errors or warnings"
    elif [[ $status -ne 0 ]]; then
        fail "lintian exited with status $status"
    fi
else
    echo "note: lintian not given; the package is not checked against Debian's policy"
fi

if [[ $failures -gt 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
