#!/usr/bin/env bash
# The folders of src/ depend one way: windows and logic of a subsystem may use the frame and the
# subsystems listed before them, never the other way round (no include cycles).
#   layers_test.sh <src folder>
set -euo pipefail
src=${1:?src folder}

# folder: the folders its files may include besides its own
allowed() {
  case "$1" in
    frame) echo "" ;;
    masterdata) echo "frame" ;;
    admin) echo "frame masterdata" ;;
    reporting) echo "frame admin masterdata" ;;
    service) echo "frame admin masterdata reporting finance stock messaging" ;;
    app) echo "frame admin masterdata reporting service finance stock personnel messaging" ;;
    finance) echo "frame admin masterdata reporting stock" ;;
    *) echo "frame admin masterdata reporting" ;;
  esac
}

failures=0
for dir in "$src"/*/; do
  area=$(basename "$dir")
  [ "$area" = pch ] && continue
  ok=" $area $(allowed "$area") "
  while IFS= read -r line; do
    file=${line%%:*}
    used=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    case "$ok" in
      *" $used "*) ;;
      *) echo "FAIL: ${file#"$src"/} includes $used/ (allowed for $area: $(allowed "$area"))" >&2; failures=$((failures + 1)) ;;
    esac
  done < <(grep -rHE '^#include "[a-z]+/' "$dir" || true)
done
[ "$failures" -eq 0 ] && echo "layers: every include points down"
exit "$failures"
