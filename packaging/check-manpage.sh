#!/usr/bin/env bash
# The manual page against the program's own --help: every long option --help lists is described
# in the page's OPTIONS and every one described there is one --help lists, and every environment
# variable --help names is in the page's ENVIRONMENT, and the page's KEYBOARD SHORTCUTS are the
# keys --help lists, in its order. A new, renamed or dropped option or key fails here until the
# page says so too.
# Usage: check-manpage.sh BINARY MANPAGE
set -euo pipefail
binary=$1
page=$2

help=$("$binary" --help)
# The option column only ("  --screenshot-dir <dir>  With --self-test: ..."): what a line
# starts with, up to the gap before its description.
mapfile -t listed < <(grep -E '^ +-' <<<"$help" | sed -E 's/^ +//; s/  .*//' |
    grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
mapfile -t variables < <(grep -oE 'QUELVORA_[A-Z0-9_]+' <<<"$help" | sort -u)
[[ ${#listed[@]} -gt 0 ]] || { echo "FAIL: no long option found in the output of $binary --help" >&2; exit 1; }

# A section's lines, roff's \- read as a plain hyphen.
section() {
    awk -v name="$1" '/^\.SH / { sub(/^\.SH +/, ""); gsub(/"/, ""); inside = ($0 == name); next } inside' "$page" |
        sed 's/\\-/-/g'
}
# In OPTIONS, each option is the tag line after a .TP.
mapfile -t described < <(section OPTIONS | awk 'tag { print } { tag = ($0 == ".TP") }' |
    grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
environment=$(section ENVIRONMENT)

failures=0
if [[ "$(printf '%s\n' "${listed[@]}")" != "$(printf '%s\n' "${described[@]}")" ]]; then
    echo "FAIL: the options --help lists (<) differ from those the manual page describes (>):" >&2
    diff <(printf '%s\n' "${listed[@]}") <(printf '%s\n' "${described[@]}") >&2 || true
    failures=$((failures + 1))
fi
for variable in "${variables[@]}"; do
    if ! grep -qxE "\.B $variable" <<<"$environment"; then
        echo "FAIL: --help names $variable, the manual page's ENVIRONMENT does not" >&2
        failures=$((failures + 1))
    fi
done
# The keyboard shortcuts: the key column of --help's table against the tags of KEYBOARD SHORTCUTS.
mapfile -t keys < <(awk '/^Keyboard shortcuts:/ { inside = 1; next } inside && /^  [^ ]/' <<<"$help" |
    sed -E 's/^  //; s/  .*//')
mapfile -t tagged < <(section 'KEYBOARD SHORTCUTS' | awk 'tag { print } { tag = ($0 == ".TP") }' |
    sed -E 's/^\.BR? //; s/\\\[u2026\]/…/g; s/ *", " */, /g; s/"//g')
[[ ${#keys[@]} -gt 0 ]] || { echo "FAIL: no keyboard shortcut found in the output of $binary --help" >&2; exit 1; }
if [[ "$(printf '%s\n' "${keys[@]}")" != "$(printf '%s\n' "${tagged[@]}")" ]]; then
    echo "FAIL: the keyboard shortcuts --help lists (<) differ from those the manual page describes (>):" >&2
    diff <(printf '%s\n' "${keys[@]}") <(printf '%s\n' "${tagged[@]}") >&2 || true
    failures=$((failures + 1))
fi
[[ $failures -eq 0 ]] || exit 1
echo "manual page matches --help: ${#listed[@]} options, ${#variables[@]} variables, ${#keys[@]} shortcuts"
