#!/usr/bin/env bash
# Every C++ file under src/, tools/, tests/ and bench/ follows the
# repository's .clang-format: prints each badly formatted line and fails.
# Exits 77 (a skip) when clang-format is not installed.
set -euo pipefail
root=${1:?usage: format_check.sh SOURCE_DIR}
format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "skipped: $format is not installed (make deps installs it)"
  exit 77
fi
cd "$root"
dirs=()
for d in src tools tests bench; do [ -d "$d" ] && dirs+=("$d"); done
find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 -P 4 -n 32 "$format" --dry-run --Werror --style=file
echo "every file follows .clang-format"
