#!/usr/bin/env bash
# Screenshots of Orvane.exe under Wine on a virtual display of its own, at 96 and 144 DPI: one per
# --ui-preview view 0 to 8, one of the real first start, and one of the first start after a disc
# image was dropped on the window. Each DPI has a Wine prefix of its own (the DPI is the prefix's).
#   capture_screens.sh <dev/wine> <prefix base> <orvane_screen_probe.exe> <Orvane.exe> <out folder>
# Writes <out>/<view>-<dpi>dpi.png (view: 0 to 8, first-start, dropped) and a .rect file beside
# each with the client area's "x y width height" on the virtual screen.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
wine=$1 prefix_base=$2 probe=$3 orvane=$4 out=$5
mkdir -p "$out"
work=$(mktemp -d)
cleanup() {
  stop_virtual_display
  rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$work" 2048x1536x24

failures=0
shoot() {  # shoot <prefix> <name> <probe arguments...>
  local prefix=$1 name=$2
  shift 2
  rm -f "$work/rect" "$work/go"
  "$wine" --prefix "$prefix" "$probe" "$orvane" "$work/rect" "$work/go" "$@" >"$work/probe.log" 2>&1 &
  local pid=$!
  for _ in $(seq 900); do [ -s "$work/rect" ] && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if [ -s "$work/rect" ]; then
    read -r x y w h < <(tr -d "\r" <"$work/rect")
    import -display "$DISPLAY" -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/$name.png"
    echo "$x $y $w $h" >"$out/$name.rect"
  fi
  touch "$work/go"
  if ! wait "$pid" || [ ! -s "$work/rect" ]; then
    echo "FAIL: $name"
    cat "$work/probe.log"
    failures=$((failures + 1))
  fi
}

for dpi in 96 144; do
  prefix="$prefix_base-$dpi"
  "$wine" --prefix "$prefix" --start
  "$wine" --prefix "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1
  # The first start of a fresh user: no launcher.ini, nothing installed.
  "$wine" --prefix "$prefix" cmd /c 'rmdir /s /q "%LOCALAPPDATA%\Orvane"' >/dev/null 2>&1 || true
  shoot "$prefix" "first-start-${dpi}dpi"
  for view in 0 1 2 3 4 5 6 7 8; do
    shoot "$prefix" "${view}-${dpi}dpi" -- "--ui-preview=$view"
  done
  shoot "$prefix" "dropped-${dpi}dpi" --drop-disc 'C:\orvane-dropped.iso'
  "$wine" --prefix "$prefix" --stop
done
exit $((failures > 0))
