#!/usr/bin/env bash
# The staged programs open the HEIF library (and with it its codecs) only
# when a HEIF photo is opened, so none of them may link it.
set -euo pipefail
stage=$1
for program in lumenfold lumenfold-render lumenfold-pack; do
  needed=$(readelf -d "$stage/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || { echo "FAIL: no libraries read from $program" >&2; exit 1; }
  heif=$(grep -E '^lib(heif|de265|x265|aom|dav1d)\.' <<<"$needed" || true)
  [ -z "$heif" ] || { echo "FAIL: $program links" $heif >&2; exit 1; }
done
echo ok
