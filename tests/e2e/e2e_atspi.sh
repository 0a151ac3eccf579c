#!/usr/bin/env bash
# A screen reader's view of the real program: over the AT-SPI bus of a private D-Bus session,
# every interactive element has a name and the windows have names of their own; Tab reaches every
# enabled button of each window and F6 goes on to the next window.
#   e2e_atspi.sh ZORBEL
set -u
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11lib.sh"
need_tools Xvfb xdotool xdpyinfo dbus-run-session dbus-send openbox
launcher=""
for l in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$l" ] && launcher=$l && break
done
[ -n "$launcher" ] || { echo "SKIP: at-spi-bus-launcher is missing (Debian's at-spi2-core)"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: pyatspi is missing (Debian's python3-pyatspi)"; exit 77; }

# Everything below runs inside a session bus of its own.
if [ -z "${ZORBEL_E2E_BUS:-}" ]; then
  exec dbus-run-session -- env ZORBEL_E2E_BUS=1 bash "$0" "$@"
fi
bus=$DBUS_SESSION_BUS_ADDRESS
sandbox "$(mktemp -d /tmp/zorbel-e2e.XXXXXX)"
export DBUS_SESSION_BUS_ADDRESS=$bus
trap 'stop_all; [ -n "${AT_PID:-}" ] && kill "$AT_PID" 2>/dev/null; rm -rf "$SB"' EXIT
fail() { echo "FAIL: $*"; echo "--- program output:"; tail -n 20 "$SB/program.log"; exit 1; }

start_xvfb 1024x768 || fail "Xvfb did not start"
"$launcher" --launch-immediately >"$SB/atspi.log" 2>&1 &
AT_PID=$!
bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_until 10 bus_up || { echo "SKIP: the AT-SPI bus did not start: $(tail -n 3 "$SB/atspi.log")"; exit 77; }
start_wm openbox || fail "openbox did not come up"

start_program "$exe" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
wait_until 20 window_there 440 420 || fail "the template window did not appear"
sleep 1
py() { timeout 100 /usr/bin/python3 "$here/atspi_tree.py" "$@"; }
py names; rc=$?
# The bus is up: a program that does not show up on it has lost its accessible tree.
[ $rc -eq 3 ] && fail "the program did not show up on the accessibility bus within 30 s"
[ $rc -eq 0 ] || fail "unnamed elements"

# The walk starts in the drawing window: its buttons, flags and canvas, then F6 to the others.
xdotool windowactivate --sync "$(find_largest_window)" 2>/dev/null
sleep 0.5
py walk 17 || fail "the Tab walk missed a button"
echo "PASS"
