#!/usr/bin/env bash
# The program in a real X session with a tray (Xvfb, openbox, trayer), driven by the X
# server's own keys and clicks: closing the main window with the option "הישאר במגש" on
# hides it in the tray and the program goes on, and a second start shows the window again;
# without a tray to hold the icon the same close ends the program. The keyboard's menu key
# in the events list opens the list's menu (a context menu Qt makes only from a real key).
set -u
program=$1
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# A free display, which the server chooses and writes out once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
[[ -s "$scratch/display" ]] || { echo "FAIL Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$scratch/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$scratch/run
mkdir -m 700 "$scratch/run"
unset DBUS_SESSION_BUS_ADDRESS # the tray is the X one, the program's notices fall back to it
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)

# Waits up to fifteen seconds for a visible window whose title matches the pattern (any
# window of the program without one); prints its id, the last found.
window_shows() {
  local found
  for _ in $(seq 150); do
    if [[ -n ${1:-} ]]; then
      found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1)
    else
      found=$(xdotool search --onlyvisible --class tavlenor 2>/dev/null | tail -1)
    fi
    [[ -n $found ]] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to five seconds for the main window to go from the screen.
window_goes() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$main_title" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
main_title="^לוח שנה"

# Starts a fresh copy of the program with the option on, confirms its About window and
# closes the main window as the user does (Alt+F4); prints the program's pid.
start_and_close() {
  local folder=$1
  mkdir -p "$folder"
  cp "$program" "$folder/tavlenor"
  printf '[Reminders]\nStayInTray=1\n' >"$folder/tavlenor.ini"
  (cd "$folder" && exec ./tavlenor >"$folder/log" 2>&1) &
  local pid=$!
  window_shows >/dev/null || { echo "$pid"; return 1; }
  xdotool key Return # the About window
  local window
  window=$(window_shows "$main_title") || { echo "$pid"; return 1; }
  xdotool windowactivate --sync "$window" key alt+F4 2>/dev/null
  window_goes
  sleep 1 # the program ends, or stays in the tray
  echo "$pid"
}

# Without a tray: the close ends the program.
pid=$(start_and_close "$scratch/no-tray")
pids+=("$pid")
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "without a tray, closing the window did not end the program"

# With a tray: the close hides the window, the program goes on, a second start shows it.
trayer --edge bottom --align right --widthtype pixel --width 200 --height 24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
pid=$(start_and_close "$scratch/tray")
pids+=("$pid")
if ! kill -0 "$pid" 2>/dev/null; then
  fail "with a tray, closing the window ended the program: $(cat "$scratch/tray/log")"
else
  xdotool search --onlyvisible --name "$main_title" >/dev/null 2>&1 \
    && fail "with a tray, the window still shows after its close"
  (cd "$scratch/tray" && ./tavlenor >/dev/null 2>&1)
  window=$(window_shows "$main_title") \
    || fail "a second start did not bring the window back from the tray"
  kill -0 "$pid" 2>/dev/null || fail "the program ended when its window came back"

  # The menu key in the events list (below the grid, at the window's left): one more
  # window of the program, the menu.
  if [[ -n $window ]]; then
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(xdotool search --onlyvisible --class tavlenor | wc -l)
    xdotool mousemove --window "$window" 170 540 click 1
    sleep 0.5
    xdotool key Menu
    after=$before
    for _ in $(seq 30); do
      after=$(xdotool search --onlyvisible --class tavlenor | wc -l)
      [[ $after -gt $before ]] && break
      sleep 0.1
    done
    [[ $after -gt $before ]] || fail "the menu key in the events list opened no menu"
    xdotool key Escape
  fi
fi

[[ $failures -eq 0 ]] && echo "the tray keeps the program; the menu key opens the events menu"
exit $((failures > 0))
