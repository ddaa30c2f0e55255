#!/usr/bin/env bash
# Lists the tests the last ctest run skipped, each with the reason it gave,
# so a skip is never silent. Reads ctest's log of the build folder given.
set -euo pipefail
log="${1:-.}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
  /^\[ RUN      \] /  { name = $4 }
  /: Skipped$/        { getline reason; printf "skipped: %s: %s\n", name, reason }
' "$log" | sort -u
