#!/usr/bin/env bash
# The launcher's self-update under Wine on a virtual display of its own: orvane_update_probe runs
# the test configuration of Orvane.exe with --update against a release it serves from loopback,
# and checks the install, the restart and the clean-up (see testing/update/update_probe_win32.cpp).
# Once the restarted launcher has found the release again (UpdateAvailable), the screen is kept as
# <work folder>/update-available.png.
#   update_check.sh <dev/wine> <wine prefix> <orvane_update_probe.exe> <test Orvane.exe> <tar.exe> <work folder>
set -euo pipefail
wine=$1 prefix=$2 probe=$3 orvane=$4 tar=$5 work=$6
rm -rf "$work" && mkdir -p "$work"

xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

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
