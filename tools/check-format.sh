#!/usr/bin/env bash
# Every C++ file of the project laid out as .clang-format says: any file clang-format would change
# fails, with the lines it would change. Usage: check-format.sh SOURCE_DIR [CLANG_FORMAT]
set -euo pipefail
source_dir=$1
clang_format=${2:-clang-format}
cd "$source_dir"
mapfile -d '' files < <(find src tests demo bench fuzz packaging \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[[ ${#files[@]} -gt 0 ]] || { echo "FAIL: no C++ file found under $source_dir" >&2; exit 1; }
if ! "$clang_format" --dry-run --Werror "${files[@]}"; then
    echo "FAIL: run clang-format -i on the files above" >&2
    exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
