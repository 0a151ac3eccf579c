#!/usr/bin/env bash
# Takes the pictures of the windows that the help pages show, under a private Xvfb, and writes
# them to help/images/. Run by hand after a window changed:  tools/helpshots/shoot.sh [build [folder]]
# The help pictures test runs it into a folder of its own and compares. Needs xvfb, xdotool,
# x11-utils and imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
exe=$build/src/zorbel
out=${2:-$root/help/images}
source "$root/tests/e2e/x11lib.sh"
[ -x "$exe" ] || { echo "build the program first: $exe"; exit 1; }
mkdir -p "$out"

# The drawing window's buttons at 1024 x 768: two columns, five rows.
help_button=(143 601); open_button=(87 521)
panel_crop=168x280+33+443
# Inside the large template window: the step and chooser panels' buttons share one row and the
# step panel has a second; the file panel's list and OK (see src/preview/PreviewLayout.h).
tpl_row1=(165 221 277); tpl_row1_y=340; tpl_grid=(189 380); tpl_size=(245 380)
tpl_first_file=(150 332); tpl_file_ok=(305 388)
# Where the pen window goes so that it hides nothing of the template window: the X server draws
# no window that another one covers, so a shot would show black there.
pen_aside=(380 560)

# Each help page's language: its page code, its language base and the names of the saved pictures
# the file panel shows, in that language.
languages=(
  "de 0 Langhals|Mein T-Rex|Stegosaurus"
  "en 1000 Long neck|My T-Rex|Stegosaurus"
  "sv 2000 Långhals|Min T-Rex|Stegosaurus"
  "it 3000 Collo lungo|Il mio T-Rex|Stegosauro"
  "es 4000 Cuello largo|Mi T-Rex|Estegosaurio"
  "no 5000 Langhals|Min T-Rex|Stegosaurus"
  "fr 6000 Long cou|Mon T-Rex|Stégosaure"
)

# click_in ID X Y: a click at a point inside a window; then the pointer leaves, so neither a
# highlighted button nor a tool tip gets into the next shot.
click_in() {
  window_origin "$1"
  click $((WX + $2)) $((WY + $3))
  xdotool mousemove --sync 1000 740
  sleep 0.6
}

# Pictures for the file panel, made once from the finished steps of three templates;
# saved_pictures NAME|NAME|NAME puts them into the child's folder under those names.
work=$(mktemp -d /tmp/zorbel-shots.XXXXXX)
pids=()
cleanup() {
  [ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null || true
  wait
  rm -rf "$work"
}
trap cleanup EXIT
for n in 104 126 119; do
  convert "$build/templates/$n.png" -crop 400x300+0+1500 +repage "BMP3:$work/$n.bmp"
done
saved_pictures() {
  local folder=$HOME/Pictures/Zorbel templates=(104 126 119) i
  local -a names
  IFS='|' read -r -a names <<<"$1"
  mkdir -p "$folder"
  for i in 0 1 2; do
    cp "$work/${templates[i]}.bmp" "$folder/${names[i]}.bmp"
  done
}

settings() { mkdir -p "$XDG_CONFIG_HOME/Zorbel III"; printf '[Optionen]\nSprache=%s\n' "$1" >"$XDG_CONFIG_HOME/Zorbel III/settings.ini"; }

# fresh_start BASE: fresh folders whose settings choose a language; the X server stays.
fresh_start() {
  sandbox "$(mktemp -d /tmp/zorbel-shots.XXXXXX)"
  settings "$1"
}

# The pictures that show no words are taken in German only: one picture serves every page.
shoot_language() {
  local lang=$1 base=$2 names=$3 tpl pen small cut
  fresh_start "$base"
  saved_pictures "$names"
  # The last start may have left the pointer over a button, which would show it lit. (Without
  # --sync, which waits for a move that never comes when the pointer is there already.)
  xdotool mousemove 1000 740
  start_program "$exe"
  wait_until 15 window_there 356 329
  sleep 0.5 # the busy pointer and the flags settle
  [ "$lang" = de ] && shoot_window "$(find_window 356 329)" "$out/start.png"
  wait_until 15 window_there 1024 768
  sleep 1
  shoot_screen "$SB/draw.png"
  # Cut while the clicks go on.
  convert "$SB/draw.png" \( +clone -crop $panel_crop +repage -write "$out/buttons-$lang.png" +delete \) \
    -resize 800x "$out/draw-$lang.png" &
  cut=$!
  tpl=$(find_window 440 420) || { echo "the template window did not appear"; return 1; }
  pen=$(find_window 626 169) || { echo "the pen window did not appear"; return 1; }
  [ "$lang" = de ] && shoot_window "$pen" "$out/pen.png"
  xdotool windowmove --sync "$pen" "${pen_aside[@]}"
  sleep 0.3
  if [ "$lang" = de ]; then
    # Step 3 of the first template, the grid over it.
    click_in "$tpl" "${tpl_row1[2]}" $tpl_row1_y
    click_in "$tpl" "${tpl_row1[2]}" $tpl_row1_y
    shoot_window "$tpl" "$out/template.png"
    # The chooser, two templates on.
    click_in "$tpl" "${tpl_row1[1]}" $tpl_row1_y
    click_in "$tpl" "${tpl_row1[2]}" $tpl_row1_y
    click_in "$tpl" "${tpl_row1[2]}" $tpl_row1_y
    shoot_window "$tpl" "$out/template-chooser.png"
    click_in "$tpl" "${tpl_row1[1]}" $tpl_row1_y
  fi
  # The file panel, one saved picture chosen.
  click "${open_button[@]}"
  xdotool mousemove --sync 1000 740
  sleep 0.6
  click_in "$tpl" "${tpl_first_file[@]}"
  shoot_window "$tpl" "$out/files-$lang.png"
  if [ "$lang" = de ]; then
    # Back to the steps, then the small size without the grid.
    click_in "$tpl" "${tpl_file_ok[@]}"
    click_in "$tpl" "${tpl_grid[@]}"
    click_in "$tpl" "${tpl_size[@]}"
    wait_until 5 window_there 240 270 || { echo "the template window did not turn small"; return 1; }
    small=$(find_window 240 270)
    # Its panels start 4 pixels left of the window, the preview box is half as large.
    click_in "$small" $((tpl_row1[2] - 100)) $((tpl_row1_y - 150))
    click_in "$small" $((tpl_row1[2] - 100)) $((tpl_row1_y - 150))
    shoot_window "$small" "$out/template-small.png"
    click "${help_button[@]}"
    sleep 0.5
    xdotool key Up Return
    wait_until 10 window_there 356 329
    sleep 0.5
    shoot_window "$(find_window 356 329)" "$out/about.png"
  fi
  stop_program
  wait $cut
  rm -rf "$SB"
}

# A language setting that is no number makes the start fail: the error dialog shows.
shoot_error() {
  fresh_start abc
  start_program "$exe"
  wait_until 15 other_window_there 356x329 1024x768
  sleep 0.5
  shoot_window "$(find_other_window 356x329 1024x768)" "$out/error.png"
  stop_program
  rm -rf "$SB"
}

# shoot_group ITEM...: languages (or "error") one after the other on an X server of their own;
# the groups run side by side, as most of the time goes to waiting for the windows.
shoot_group() {
  local entry lang base names
  trap stop_all EXIT
  trap 'exit 1' TERM INT
  sandbox "$(mktemp -d /tmp/zorbel-shots.XXXXXX)"
  local xvfb_sandbox=$SB
  start_xvfb 1024x768
  for entry in "$@"; do
    if [ "$entry" = error ]; then
      shoot_error
    else
      read -r lang base names <<<"$entry"
      shoot_language "$lang" "$base" "$names"
    fi
  done
  stop_all
  rm -rf "$xvfb_sandbox"
}

( shoot_group "${languages[0]}" error ) & pids+=($!)
( shoot_group "${languages[@]:1:3}" ) & pids+=($!)
( shoot_group "${languages[@]:4:3}" ) & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
pids=()
[ $failed -eq 0 ] || { echo "some pictures could not be taken"; exit 1; }
ls -l "$out"
