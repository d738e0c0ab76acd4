#!/usr/bin/env bash
# The launcher with the keyboard alone under Wine, as a player without a mouse: from the first
# start through the four wizard steps (the file picker typed into for the game and the title
# update, the DLC step skipped) to a started build, with a
# screenshot of the focus ring on each screen at 96 and 144 DPI, and then the controller's hint
# row on the build screen. The launcher is orvane_fixture_launcher, which accepts the fixture game
# and whose controller the walk presses by writing C:\orvane-controller.txt (no controller can be
# plugged into Wine). The keys go to the window through xdotool, as the X server sends them.
# Checks that the build started (its log was written), the ring in the accent colour beside Next
# and beside "Build Ravenfall II", and the hint row's green A.
#   keyboard_walk.sh <dev/wine> <prefix base> <orvane_screen_probe.exe> <orvane_fixture_launcher.exe> <out folder>
# Writes <out>/walk-<n>-<screen>-<dpi>dpi.png, the home screen and a succeeded build's screen last.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/virtual_display.sh"
. "$here/fresh_user.sh"
wine=$1 prefix_base=$2 probe=$3 launcher=$4 out=$5
mkdir -p "$out"
start_virtual_display_in_temporary_folder 2048x1536x24

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
window=
press() {  # press <key>...: each key to the launcher's window, and time for the frames it takes
  for key in "$@"; do
    xdotool windowfocus --sync "$window" key "$key"
    sleep 0.5
  done
}
pick() {  # pick <path>: types the path into the file picker that the last key opened
  local dialog=
  for _ in $(seq 50); do
    # The one visible window that is none of the launcher's: "Open", or the folder picker's.
    for candidate in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
      case "$(xdotool getwindowname "$candidate" 2>/dev/null)" in
        Orvane* | "Default IME" | "DXGI device window" | "") ;;
        *) dialog=$candidate ;;
      esac
    done
    [ -n "$dialog" ] && break
    sleep 0.2
  done
  if [ -z "$dialog" ]; then
    fail "no file picker at $dpi DPI"
    return
  fi
  sleep 0.5
  xdotool windowfocus --sync "$dialog" type --delay 20 "$1"
  xdotool windowfocus --sync "$dialog" key Return
  sleep 3  # the picker closes and the file is classified
}
shot() {  # shot <name>
  import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/walk-$1-${dpi}dpi.png"
}
pixel() {  # pixel <name> <x> <y> (at 96 DPI): "r g b"
  local px py
  px=$(awk -v v="$2" -v s="$scale" 'BEGIN {printf "%d", v * s}')
  py=$(awk -v v="$3" -v s="$scale" 'BEGIN {printf "%d", v * s}')
  convert "$out/walk-$1-${dpi}dpi.png" -format \
    "%[fx:int(255*p{$px,$py}.r+0.5)] %[fx:int(255*p{$px,$py}.g+0.5)] %[fx:int(255*p{$px,$py}.b+0.5)]" info:
}
expect_colour() {  # expect_colour <what> <name> <x> <y> <r> <g> <b>
  local r g b
  read -r r g b <<<"$(pixel "$2" "$3" "$4")"
  if [ $((r - $5)) -gt 12 ] || [ $(($5 - r)) -gt 12 ] || [ $((g - $6)) -gt 12 ] || [ $(($6 - g)) -gt 12 ] ||
    [ $((b - $7)) -gt 12 ] || [ $(($7 - b)) -gt 12 ]; then
    fail "$1 at $dpi DPI: pixel ($3, $4) of walk-$2 is $r $g $b, expected $5 $6 $7"
  fi
}
accent="230 38 66" good="74 199 107"

for dpi in ${WALK_DPIS:-96 144}; do
  scale=$(awk -v d="$dpi" 'BEGIN {print d / 96}')
  prefix="$prefix_base-$dpi"
  fresh_user "$wine" "$prefix" "$dpi"
  rm -f "$prefix/drive_c/orvane-controller.txt" "$work/rect" "$work/go"
  "$wine" --prefix "$prefix" "$probe" "$launcher" "$work/rect" "$work/go" --fixture-game 'C:\walk' \
    >"$work/probe.log" 2>&1 &
  pid=$!
  for _ in $(seq 900); do [ -s "$work/rect" ] && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if [ ! -s "$work/rect" ]; then
    fail "the launcher's window did not show at $dpi DPI"
    cat "$work/probe.log"
    wait "$pid" || true
    continue
  fi
  read -r x y w h < <(tr -d "\r" <"$work/rect")
  window=$(xdotool search --name '^Orvane [0-9.]+ - Ravenfall II$' | head -n 1)

  press Down Up  # the ring shows from the first key on; the focus is back on the main action
  shot 1-first-start
  press Return
  pick 'C:\walk\rf2.iso'
  shot 2-game-added  # Next has taken the focus
  press Return Return
  pick 'C:\walk\TU_3K7W2PX_000000G000000.00000000000G4'
  shot 3-title-update
  press Return
  shot 4-dlc  # Skip: the DLC is optional
  press Return
  shot 5-install  # the licence box, which the build waits for
  press space
  shot 6-licence-accepted  # "Build Ravenfall II"
  press Return
  sleep 1
  shot 7-build
  # The fixture launcher downloads the real tools, which it cannot reach here: the build ends
  # in its first step. Then the controller: Up to Back, and the hint row shows.
  log="$prefix/drive_c/users/$(id -un)/Games/Orvane/Orvane-build.log"
  for _ in $(seq 120); do grep -q '^ERROR: ' "$log" 2>/dev/null && break; sleep 0.5; done
  [ -s "$log" ] || fail "no build log at $dpi DPI: the build did not start"
  sleep 1
  shot 8-build-stopped  # "Build again"
  printf '0' >"$prefix/drive_c/orvane-controller.txt"
  sleep 0.5
  printf '1' >"$prefix/drive_c/orvane-controller.txt"  # the D-pad's up
  sleep 0.3
  printf '0' >"$prefix/drive_c/orvane-controller.txt"
  sleep 0.8
  shot 9-controller

  # The ring three pixels outside Next (822 to 992, 598 to 644 at 96 DPI) and "Build Ravenfall II"
  # (732 to 992), half a ring's width further out; the hint row's A, its circle from x 386 on y 662.
  expect_colour "focus ring beside Next" 2-game-added 818 621 $accent
  expect_colour "focus ring beside Build Ravenfall II" 6-licence-accepted 728 621 $accent
  expect_colour "the hint row's A" 9-controller 388 662 $good
  touch "$work/go"
  if ! wait "$pid"; then
    fail "the launcher at $dpi DPI"
    cat "$work/probe.log"
  fi

  # The screens a build that cannot reach the tools never shows: the home screen and the build
  # screen after a build that succeeded (--ui-preview), each with the ring on its Play.
  for shown in "4 10-home" "6 11-build-succeeded"; do
    read -r view name <<<"$shown"
    rm -f "$work/rect" "$work/go"
    "$wine" --prefix "$prefix" "$probe" "$launcher" "$work/rect" "$work/go" -- "--ui-preview=$view" \
      >"$work/probe.log" 2>&1 &
    pid=$!
    for _ in $(seq 900); do [ -s "$work/rect" ] && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    read -r x y w h < <(tr -d "\r" <"$work/rect")
    window=$(xdotool search --name '^Orvane [0-9.]+ - Ravenfall II$' | head -n 1)
    press Down Up
    shot "$name"
    touch "$work/go"
    wait "$pid" || { fail "the launcher at $dpi DPI (--ui-preview=$view)"; cat "$work/probe.log"; }
  done
  "$wine" --prefix "$prefix" --stop
done
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $((failures > 0))
