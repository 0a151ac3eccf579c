#!/usr/bin/env bash
# Every picture in help/images against a fresh shot of the same window, taken by the same script
# that made it: fails when a window changed and its picture was not taken again with
# tools/helpshots/shoot.sh, and when that script takes a picture the help does not have.
#   helpshots.sh SOURCE BUILD WORK
set -uo pipefail
src=$1 build=$2 work=$3
source "$src/tests/e2e/x11lib.sh"
need_tools Xvfb xdotool xdpyinfo xwininfo import convert compare
[ -f "$build/templates/104.png" ] || { echo "SKIP: the build has no template pictures (ZORBEL_WITH_TEMPLATES=OFF)"; exit 77; }
rm -rf "$work"; mkdir -p "$work/fresh" "$work/diff"

if ! bash "$src/tools/helpshots/shoot.sh" "$build" "$work/fresh" >"$work/shoot.log" 2>&1; then
  echo "FAIL: the pictures could not be taken"; cat "$work/shoot.log"; exit 1
fi

# Text drawn by another FreeType or with other hinting moves the edges of letters by a pixel and
# shades them otherwise; a changed word, picture or colour differs in far more pixels than that.
# fuzz ignores differences in shade, the limit allows a few hundred edge pixels per picture.
fail=0
for kept in "$src"/help/images/*.png; do
  name=$(basename "$kept")
  fresh=$work/fresh/$name
  if [ ! -f "$fresh" ]; then
    echo "FAIL: $name is in help/images, but shoot.sh no longer takes it"; fail=1; continue
  fi
  size=$(identify -format '%wx%h' "$kept"); now=$(identify -format '%wx%h' "$fresh")
  if [ "$size" != "$now" ]; then
    echo "FAIL: $name is $size, the window now gives $now: run tools/helpshots/shoot.sh"; fail=1; continue
  fi
  pixels=$(( ${size%x*} * ${size#*x} ))
  limit=$(( pixels / 2000 > 40 ? pixels / 2000 : 40 ))
  differ=$(compare -metric AE -fuzz 10% "$kept" "$fresh" "$work/diff/$name" 2>&1 >/dev/null)
  differ=${differ%% *}
  if ! [[ "$differ" =~ ^[0-9]+$ ]] || [ "$differ" -gt "$limit" ]; then
    echo "FAIL: $name differs from the window in $differ pixels (at most $limit): run tools/helpshots/shoot.sh"
    echo "      the differences: $work/diff/$name"
    fail=1
  else
    echo "ok: $name ($differ pixels differ)"
  fi
done
for fresh in "$work"/fresh/*.png; do
  name=$(basename "$fresh")
  [ -f "$src/help/images/$name" ] || { echo "FAIL: shoot.sh takes $name, which help/images lacks"; fail=1; }
done
exit $fail
