#!/usr/bin/env bash
# The Windows tests that need a display (Direct3D devices, windows of their own), under Wine on a
# virtual display of their own.
#   gui_tests.sh <dev/wine> <wine prefix> <orvane_gui_tests.exe> <Orvane.exe> <work folder>
set -euo pipefail
wine=$1 prefix=$2 tests=$3 orvane=$4 work=$5
rm -rf "$work" && mkdir -p "$work"
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
export ORVANE_EXE="Z:$orvane" ORVANE_GUI_WORK="Z:$work"
status=0
"$wine" --prefix "$prefix" "$tests" >"$work/tests.log" 2>&1 || status=$?
tr -d '\r' <"$work/tests.log"
exit $status
