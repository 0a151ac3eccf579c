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

# Text drawn by another FreeType or with other hinting moves the edges of letters by a pixel and
# shades them otherwise; a changed word, picture or colour differs in far more pixels than that.
# fuzz ignores small differences in shade, the limit allows a few hundred edge pixels per picture.
# compare_all FOLDER: every kept picture against the shot of the same name there.
compare_all() {
  local fail=0 kept name fresh size now pixels limit differ
  for kept in "$src"/help/images/*.png; do
    name=$(basename "$kept")
    fresh=$1/$name
    if [ ! -f "$fresh" ]; then
      echo "FAIL: $name is in help/images, but shoot.sh no longer takes it"; fail=1; continue
    fi
    size=$(identify -format '%wx%h' "$kept"); now=$(identify -format '%wx%h' "$fresh")
    if [ "$size" != "$now" ]; then
      echo "FAIL: $name is $size, the window now gives $now: run tools/helpshots/shoot.sh"; fail=1; continue
    fi
    pixels=$(( ${size%x*} * ${size#*x} ))
    limit=$(( pixels / 2000 > 40 ? pixels / 2000 : 40 ))
    differ=$(compare -metric AE -fuzz 10% "$kept" "$fresh" "$1/diff-$name" 2>&1 >/dev/null)
    differ=${differ%% *}
    if ! [[ "$differ" =~ ^[0-9]+$ ]] || [ "$differ" -gt "$limit" ]; then
      echo "FAIL: $name differs from the window in $differ pixels (at most $limit): run tools/helpshots/shoot.sh"
      echo "      the differences: $1/diff-$name"
      fail=1
    else
      echo "ok: $name ($differ pixels differ)"
    fi
  done
  for fresh in "$1"/*.png; do
    name=$(basename "$fresh")
    case $name in diff-*) continue ;; esac
    [ -f "$src/help/images/$name" ] || { echo "FAIL: shoot.sh takes $name, which help/images lacks"; fail=1; }
  done
  return $fail
}

# shoot FOLDER: the pictures as shoot.sh takes them.
shoot() {
  bash "$src/tools/helpshots/shoot.sh" "$build" "$1" >"$1.log" 2>&1 && return 0
  echo "FAIL: the pictures could not be taken"; cat "$1.log"; return 1
}

# A window still painting when a busy machine lets the shot be taken spoils one try; a window
# that changed differs in both.
rm -rf "$work"; mkdir -p "$work"
for try in 1 2; do
  mkdir -p "$work/$try"
  shoot "$work/$try" && compare_all "$work/$try" && exit 0
  [ $try = 2 ] || echo "Taking the pictures once more"
done
exit 1
