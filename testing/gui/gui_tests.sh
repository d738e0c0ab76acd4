#!/usr/bin/env bash
# The Windows tests that need a display (Direct3D devices, windows of their own), under Wine on a
# virtual display of their own.
#   gui_tests.sh <dev/wine> <wine prefix> <orvane_gui_tests.exe> <Orvane.exe> <work folder>
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
wine=$1 prefix=$2 tests=$3 orvane=$4 work=$5
rm -rf "$work" && mkdir -p "$work"
cleanup() {
  stop_virtual_display
}
trap cleanup EXIT
start_virtual_display "$work" 1600x1200x24
export ORVANE_EXE="Z:$orvane" ORVANE_GUI_WORK="Z:$work"
status=0
"$wine" --prefix "$prefix" "$tests" >"$work/tests.log" 2>&1 || status=$?
tr -d '\r' <"$work/tests.log"
exit $status
