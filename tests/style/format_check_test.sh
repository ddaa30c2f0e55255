#!/usr/bin/env bash
# The format check itself: a tree that follows .clang-format passes, one
# badly formatted line in src/ fails it.
set -euo pipefail
check=${1:?usage: format_check_test.sh FORMAT_CHECK CLANG_FORMAT_FILE}
style=${2:?usage: format_check_test.sh FORMAT_CHECK CLANG_FORMAT_FILE}
if ! command -v "${CLANG_FORMAT:-clang-format}" >/dev/null; then
  echo "skipped: clang-format is not installed (make deps installs it)"
  exit 77
fi
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/base" "$tree/tests"
cp "$style" "$tree/.clang-format"
printf 'int Answer() {\n  return 42;\n}\n' >"$tree/src/base/good.cpp"
printf '#pragma once\n\nint Answer();\n' >"$tree/tests/good.h"
"$check" "$tree" >/dev/null || { echo "FAIL: a well formatted tree was refused"; exit 1; }

printf 'int  Answer( ) { return 42; }\n' >"$tree/src/base/good.cpp"
if "$check" "$tree" >/dev/null 2>&1; then
  echo "FAIL: a badly formatted line in src/ passed the check"
  exit 1
fi
echo "the check passes a formatted tree and fails a badly formatted line"
