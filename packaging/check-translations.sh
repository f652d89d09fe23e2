#!/usr/bin/env bash
# The menu entry and the AppStream description speak every language the app's texts do: for each
# table in the translations folder, the desktop entry has its Name, GenericName, Comment and
# Keywords, and the metainfo as many summaries, paragraphs, list items and captions in it as in
# Spanish (the releases' notes aside).
# Usage: check-translations.sh TRANSLATIONS_DIR DESKTOP_FILE METAINFO
set -euo pipefail
dir=$1
desktop=$2
metainfo=$3

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

languages=()
for table in "$dir"/quelvora_*.ts; do
    name=${table##*/quelvora_}
    languages+=("${name%.ts}")
done
[[ ${#languages[@]} -gt 0 ]] || fail "no tables in $dir"

described=$(sed '/<releases>/,$d' "$metainfo")
for language in "${languages[@]}"; do
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=." "$desktop" || fail "$desktop: no $key[$language]"
    done
    for tag in summary p li caption; do
        spanish=$(grep -c "<$tag>" <<<"$described" || true)
        translated=$(grep -c "<$tag xml:lang=\"$language\">" <<<"$described" || true)
        [[ "$translated" -eq "$spanish" ]] ||
            fail "$metainfo: $translated <$tag> in $language for $spanish in Spanish"
    done
done

if [[ $failures -gt 0 ]]; then
    exit 1
fi
echo "desktop entry and metainfo in ${languages[*]}"
