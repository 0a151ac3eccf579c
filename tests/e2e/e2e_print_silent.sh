#!/usr/bin/env bash
# A print server that takes connections and never answers must not freeze the program: the start
# measures the printer's margins, and Print asks for the printer. The drawing window must come up
# at once, every stroke must show within 2 s, and Print must give its error within about 5 s.
#   e2e_print_silent.sh ZORBEL E2ECHECK
set -u
exe=$1 check=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11lib.sh"
need_tools Xvfb xdotool xdpyinfo import /usr/bin/python3

sandbox "$(mktemp -d /tmp/zorbel-silentprint.XXXXXX)"
SERVER_PID=""
finish() { [ -z "$SERVER_PID" ] || kill "$SERVER_PID" 2>/dev/null; stop_all; [ -n "${KEEP_SANDBOX:-}" ] || rm -rf "$SB"; }
trap finish EXIT
fail() { echo "FAIL: $*"; echo "--- program output:"; tail -n 20 "$SB/program.log"; exit 1; }

# The silent server: it takes every connection, counts it and holds it open without a word.
/usr/bin/python3 -u -c '
import socket, sys
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(16)
print(s.getsockname()[1])
held = []
while True:
    c, _ = s.accept(); held.append(c)
    open(sys.argv[1], "w").write(str(len(held)))
' "$SB/connections" >"$SB/port" 2>"$SB/server.log" &
SERVER_PID=$!
port_known() { [ -s "$SB/port" ]; }
wait_until 5 port_known || fail "the silent server did not start"
connections() { cat "$SB/connections" 2>/dev/null || echo 0; }

delete_button=(87 481); print_button=(143 561)
known="1024x768 440x420 626x169 356x329"
error_there() { local id; id=$(find_other_window $known) || return 1; eval "$(xdotool getwindowgeometry --shell "$id")"; [ "$HEIGHT" -gt 60 ]; }

start_xvfb 1024x768 || fail "Xvfb did not start"
start_program "$exe" CUPS_SERVER="127.0.0.1:$(cat "$SB/port")"
# The start screen stays up for a moment of its own; the margins' question must add no minutes.
wait_until 15 window_there 1024 768 || fail "the drawing window did not appear within 15 s"
[ "$(connections)" -ge 1 ] || fail "the program never asked the print server: the test proves nothing"
sleep 1
top=$(( $(below_tool_windows) + 30 ))

stroke() {
  shoot_screen "$SB/before.png"
  drag 350 "$1" 900 "$1"
  shown() { shoot_screen "$SB/now.png" && "$check" differ "$SB/before.png" "$SB/now.png" 350 $(($1 - 6)) 551 12 >/dev/null; }
  wait_until 2 shown "$1" || fail "the stroke at row $1 did not show within 2 s: the window does not answer"
}
stroke $top

asked=$(connections)
click "${print_button[@]}"
wait_until 5 error_there || fail "Print gave no error within 5 s"
[ "$(connections)" -gt "$asked" ] || fail "Print did not ask the print server"
box=$(find_other_window $known)
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Escape
gone() { ! error_there; }
wait_until 5 gone || fail "the error dialog did not close on Escape"
grep -q "482" "$SB/data/zorbel/zorbel.EPT" 2>/dev/null || fail "the error log holds no error 482"
stroke $((top + 40))
echo "PASS"
