#!/usr/bin/env bash
# Every word the sources mark for translation is in each catalogue, and no
# catalogue keeps a word the sources no longer have: lupdate run over the
# sources must leave each .ts file exactly as it is committed. (Whether each
# word is translated is the translations test's business.)
set -euo pipefail
lupdate=${1:?usage: translations_check.sh LUPDATE SOURCE_LIST INCLUDE_DIR TS...}
sources=${2:?}
include=${3:?}
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$@"; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent -no-obsolete -locations none -I "$include" "@$sources" -ts "$copy"
  if ! cmp -s "$ts" "$copy"; then
    echo "FAIL: $(basename "$ts") is not up to date with the sources" \
         "(build the lumenfold_words_lupdate target, then translate what it adds):"
    diff -u "$ts" "$copy" || true
    status=1
  fi
done
[ $status -eq 0 ] && echo "every catalogue holds exactly the words of the sources"
exit $status
