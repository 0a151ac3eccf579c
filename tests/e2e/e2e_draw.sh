#!/usr/bin/env bash
# A child's session in a real window: start, draw, step the template, pick a colour, draw again,
# save under a name, end through the End button; then look at what is left behind. The machine's
# defaults for every account set some options and the drawings folder.
#   e2e_draw.sh ZORBEL E2ECHECK SHOTS_FOLDER
# Exits 77 (skipped) when it could not try everything, saying what it left out.
set -u
exe=$1 check=$2 keep=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11lib.sh"
need_tools Xvfb xdotool xdpyinfo import

sandbox "$(mktemp -d /tmp/zorbel-e2e.XXXXXX)"
rm -rf "$keep"; mkdir -p "$keep"
finish() { stop_all; cp "$SB"/shots/*.png "$keep"/ 2>/dev/null; cp "$SB/program.log" "$keep"/ 2>/dev/null; rm -rf "$SB"; }
trap finish EXIT
fail() { echo "FAIL: $*"; echo "--- program output:"; tail -n 20 "$SB/program.log"; exit 1; }
untried=()
n=0
shot() { n=$((n + 1)); shoot_window "$1" "$SB/shots/$(printf %02d $n)-$2.png"; }

# The drawing window fills the 1024 x 768 screen; its buttons sit at fixed places there.
save_button=(143 521); end_button=(143 641)
known="1024x768 440x420 626x169 356x329"
dialog_there() { local id; id=$(find_other_window $known) || return 1; eval "$(xdotool getwindowgeometry --shell "$id")"; [ "$HEIGHT" -gt 60 ]; }
start_gone() { ! window_there 356 329; }
ended() { ! kill -0 "$APP_PID" 2>/dev/null; }

# The machine's defaults for every account: a pen width the child's file lacks, a sound option
# the child's file overrides, and the classroom's drawings folder.
mkdir -p "$SB/sys/Zorbel III" "$SB/class" "$XDG_CONFIG_HOME/Zorbel III"
printf '[Optionen]\nWidth=7\nSound=0\n[Classroom]\nPicturesFolder=%s\n' "$SB/class" >"$SB/sys/Zorbel III/settings.ini"
cp "$SB/sys/Zorbel III/settings.ini" "$SB/machine.ini"
printf '[Optionen]\nSound=-1\n' >"$XDG_CONFIG_HOME/Zorbel III/settings.ini"

start_xvfb 1024x768 || fail "Xvfb did not start"
start_program "$exe" XDG_CONFIG_DIRS="$SB/sys"
wait_until 20 window_there 356 329 || fail "the start screen did not appear"
shot "$(find_window 356 329)" start
wait_until 20 window_there 1024 768 || fail "the drawing window did not appear"
wait_until 10 start_gone || fail "the start screen stayed"
draw=$(find_window 1024 768)
shot root drawing

# The tool windows float over the canvas's upper part; the strokes go below them.
tpl=""; pen=""; lowest=166
wait_until 5 window_there 440 420 && tpl=$(find_window 440 420)
wait_until 5 window_there 626 169 && pen=$(find_window 626 169)
for w in $tpl $pen; do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  [ $((Y + HEIGHT)) -gt $lowest ] && lowest=$((Y + HEIGHT))
done
y1=$((lowest + 40)); y2=$((lowest + 160))
[ $y2 -le 720 ] || fail "the tool windows cover the canvas down to $lowest"
drag 350 $y1 900 $y1

# The template window: Next in its step panel, and the preview box must change.
if [ -n "$tpl" ]; then
  window_origin "$tpl"
  shot "$tpl" template-step1
  before="$SB/shots/$(printf %02d $n)-template-step1.png"
  click $((WX + 95 + 160 + 22)) $((WY + 316 + 8 + 16))
  stepped() { shoot_window "$tpl" "$SB/tpl-now.png" && "$check" differ "$before" "$SB/tpl-now.png" 16 16 400 300 >/dev/null; }
  wait_until 5 stepped || fail "the template did not step forward"
  shot "$tpl" template-step2
else
  untried+=("stepping the template window (no 440 x 420 window)")
fi

# The pen window: a colour from the palette, then the second stroke in it.
colour=""
if [ -n "$pen" ]; then
  window_origin "$pen"
  px=$((WX + 24 + 2 + 330)); py=$((WY + 16 + 2 + 50))
  shoot_screen "$SB/screen.png"
  colour=$("$check" pixel "$SB/screen.png" $px $py) || fail "could not read the palette"
  read -r r g b <<<"$colour"
  [ $(( (r > g ? r - g : g - r) + (g > b ? g - b : b - g) )) -gt 60 ] || fail "the palette shows grey at $px,$py: $colour"
  click $px $py
  shot "$pen" pen
  wait_until 5 window_there 626 169 || fail "the pen window went away after the colour was picked"
else
  untried+=("picking a colour in the pen window (no 626 x 169 window)")
fi
drag 350 $y2 900 $y2
shot root two-strokes

# Save under a name through the input box.
click "${save_button[@]}"
wait_until 10 dialog_there || fail "the save box did not appear"
box=$(find_other_window $known)
shot "$box" save-box
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool type --delay 30 "e2e"
xdotool key Return
wait_until 10 test -e "$SB/class/e2e.bmp" || fail "no picture was saved in the classroom's folder"

# End through the End button and its question.
click "${end_button[@]}"
wait_until 10 dialog_there || fail "the End question did not appear"
box=$(find_other_window $known)
shot "$box" end-question
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Return
wait_until 15 ended || fail "the program did not end"
wait "$APP_PID"; code=$?; APP_PID=""
[ $code -eq 0 ] || fail "the program ended with code $code"

# What a user would find afterwards.
picture="$SB/class/e2e.bmp"
echo "picture: ${picture#$SB/}"
if [ -n "$colour" ]; then
  "$check" strokes "$picture" $colour || fail "the picture does not show both strokes"
  read -r r g b <<<"$colour"
  want_colour=$(( r + g * 256 + b * 65536 ))
else
  "$check" strokes "$picture" || fail "the picture does not show both strokes"
  want_colour=0
fi
ini="$XDG_CONFIG_HOME/Zorbel III/settings.ini"
[ -f "$ini" ] || fail "no settings were written"
for kv in "Color=$want_colour" "Sound=-1" "Width=7" "Image=1"; do
  grep -qx "$kv" "$ini" || { cat "$ini"; fail "the settings do not hold $kv"; }
done
cmp -s "$SB/machine.ini" "$SB/sys/Zorbel III/settings.ini" || fail "the machine's settings file was changed"
[ -n "$(find "$TMPDIR" -name '~tmp.lng' -size +1k)" ] || fail "~tmp.lng is not in the temporary folder"
logs=$(find "$SB" -name '*.EPT')
[ -z "$logs" ] || { cat $logs; fail "an error log was written"; }

echo "screenshots in $keep"
if [ ${#untried[@]} -gt 0 ]; then
  printf 'SKIP: everything else passed, but not tried: %s\n' "${untried[@]}"
  exit 77
fi
echo "PASS"
