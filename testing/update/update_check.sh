#!/usr/bin/env bash
# The launcher's self-update under Wine on a virtual display of its own: orvane_update_probe runs
# the test configuration of Orvane.exe with --update against releases it serves from loopback,
# with a release key it makes and without one, and checks the refusals of what that key did not
# sign, the install, the restart and the clean-up (see testing/update/update_probe_win32.cpp).
# Once the restarted launcher has found the release again (UpdateAvailable), the screen is kept as
# <work folder>/update-available.png.
#   update_check.sh <dev/wine> <wine prefix> <orvane_update_probe.exe> <test Orvane.exe> <tar.exe or none> <work folder>
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../gui/virtual_display.sh"
wine=$1 prefix=$2 probe=$3 orvane=$4 tar=$5 work=$6
rm -rf "$work" && mkdir -p "$work"

cleanup() {
  stop_virtual_display
}
trap cleanup EXIT
start_virtual_display "$work" 1600x1000x24

"$wine" --prefix "$prefix" "$probe" "$orvane" "$tar" "$work/probe" "$work/ready" "$work/go" >"$work/probe.log" 2>&1 &
probe_pid=$!
for _ in $(seq 3000); do [ -s "$work/ready" ] && break; kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.1; done
if [ -s "$work/ready" ]; then
  import -display "$DISPLAY" -window root "$work/update-available.png" || echo "no screenshot could be taken"
fi
touch "$work/go"
status=0
wait "$probe_pid" || status=$?
cat "$work/probe.log"
[ "$status" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$status"
