#!/usr/bin/env bash
# Every screenshot the metainfo names under the project's pages is a file in docs/screenshots/
# with the width and height the metainfo gives; every one README.md shows exists too.
# Usage: check-screenshots.sh METAINFO SCREENSHOT_DIR URL_PREFIX [README]
set -euo pipefail
metainfo=$1
dir=$2
prefix=$3
readme=${4:-}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() {
    local signature
    signature=$(od -An -tx1 -N8 "$1" | tr -d ' \n')
    [[ "$signature" == 89504e470d0a1a0a ]] || { echo "not-a-png"; return; }
    echo "$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')x$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')"
}

count=0
while read -r line; do
    width=$(sed -nE 's/.*width="([0-9]+)".*/\1/p' <<<"$line")
    height=$(sed -nE 's/.*height="([0-9]+)".*/\1/p' <<<"$line")
    url=$(sed -nE 's|.*>([^<]+)</image>.*|\1|p' <<<"$line")
    count=$((count + 1))
    if [[ "$url" != "$prefix"* ]]; then
        fail "$url is not under $prefix"
        continue
    fi
    file="$dir/${url#"$prefix"}"
    if [[ ! -f "$file" ]]; then
        fail "$url: no $file"
        continue
    fi
    size=$(png_size "$file")
    [[ "$size" == "${width}x${height}" ]] || fail "$file is $size, the metainfo says ${width}x${height}"
done < <(grep -E '<image[ >]' "$metainfo")
[[ $count -gt 0 ]] || fail "the metainfo names no screenshot"

if [[ -n "$readme" ]]; then
    root=$(dirname "$readme")
    while read -r path; do
        [[ -f "$root/$path" ]] || fail "README.md shows $path, which does not exist"
    done < <(grep -oE 'docs/screenshots/[A-Za-z0-9_.-]+\.png' "$readme" | sort -u)
fi

[[ $failures -eq 0 ]] || exit 1
echo "screenshots checked: $count in the metainfo"
