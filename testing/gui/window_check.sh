#!/usr/bin/env bash
# Orvane.exe under Wine on its own virtual display: its resources, one window with the right
# title and client size, a DPI change to 144 and back (checked from inside by the probe), frames on
# screen in the launcher's colours (not the black of an empty display), an idle CPU load well under
# 1 % of a core, and exit code 0 after WM_CLOSE.
#   window_check.sh <dev/wine> <wine prefix> <orvane_window_probe.exe> <Orvane.exe> <work folder>
# ORVANE_IDLE_SECONDS sets how long the idle load is measured (5 s; a comparison by hand of two
# builds wants 20 s or more, since one tick of the kernel's accounting is 0.2 % of 5 s).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
wine=$1 prefix=$2 probe=$3 orvane=$4 work=$5
rm -rf "$work" && mkdir -p "$work"

cleanup() {
  stop_virtual_display
}
trap cleanup EXIT
start_virtual_display "$work" 2048x1536x24

"$wine" --prefix "$prefix" "$probe" "$orvane" \
  "$work/ready" "$work/go" >"$work/probe.log" 2>&1 &
probe_pid=$!

for _ in $(seq 1200); do [ -s "$work/ready" ] && break; kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
failures=0
if [ ! -s "$work/ready" ]; then
  echo "FAIL: the probe never saw the window"
  wait "$probe_pid" || true
  cat "$work/probe.log"
  exit 1
fi
read -r x y w h < <(tr -d "\r" <"$work/ready")

# Idle CPU: the launcher's process over a few seconds, from the kernel's own accounting.
# Other build trees may run their own launcher under Wine at the same time: take the one whose
# Wine prefix is ours.
pid=
for candidate in $(pgrep -x 'Orvane.exe' || true); do
  if tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
    pid=$candidate
    break
  fi
done
if [ -n "$pid" ]; then
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  seconds=${ORVANE_IDLE_SECONDS:-5}
  t0=$(ticks)
  sleep "$seconds"
  t1=$(ticks)
  hz=$(getconf CLK_TCK)
  load=$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / (hz * s)}')
  echo "idle CPU load: $load % of one core"
  if ! awk -v l="$load" 'BEGIN {exit !(l < 1.0)}'; then echo "FAIL: idle CPU load $load % is not under 1 %"; failures=$((failures + 1)); fi
else
  echo "FAIL: found no Orvane.exe process"; failures=$((failures + 1))
fi

# Frames on screen: the sidebar's gradient near its bottom-left corner and the content background.
import -display "$DISPLAY" -window root "$work/screen.png"
pixel() { convert "$work/screen.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
near() {  # near "r g b" R G B
  read -r r g b <<<"$1"
  [ $((r - $2)) -le 4 ] && [ $(($2 - r)) -le 4 ] && [ $((g - $3)) -le 4 ] && [ $(($3 - g)) -le 4 ] &&
    [ $((b - $4)) -le 4 ] && [ $(($4 - b)) -le 4 ]
}
content=$(pixel $((x + w - 30)) $((y + h - 30)))
sidebar=$(pixel $((x + 20)) $((y + h - 30)))
echo "content area pixel: $content; sidebar pixel: $sidebar"
near "$content" 17 17 20 || { echo "FAIL: the content area is not the launcher's background"; failures=$((failures + 1)); }
near "$sidebar" 25 5 9 || { echo "FAIL: the sidebar is not the launcher's gradient"; failures=$((failures + 1)); }

touch "$work/go"
probe_status=0
wait "$probe_pid" || probe_status=$?
cat "$work/probe.log"
[ "$probe_status" -eq 0 ] || failures=$((failures + 1))
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $((failures > 0))
