#!/usr/bin/env bash
# Screenshots of Orvane.exe under Wine on a virtual display of its own, at 96 and 144 DPI: one per
# --ui-preview view 0 to 9, the real first start, and what a player meets when things go wrong or
# wait: a disc image dropped on the first start, a file that is no game dropped (its long refusal),
# an empty folder dropped on the DLC step, a tooltip, the home screen right after Play, an install
# whose rf2.exe is missing, an install folder Orvane cannot write to. Each DPI
# has a Wine prefix of its own (the DPI is the prefix's). Last, the first start at 168 DPI on a
# 1920 x 1080 screen, where the window at 175 % would not fit, and at 96 and 144 DPI on a Steam
# Deck's 1280 x 800 screen.
#   capture_screens.sh <dev/wine> <prefix base> <orvane_screen_probe.exe> <Orvane.exe> <out folder>
# Writes <out>/<view>-<dpi>dpi.png (view: 0 to 9, first-start, dropped, refused-drop, dlc-drop,
# tooltip, after-play, missing-exe, unwritable-folder), small-screen-168dpi.png and
# deck-1280x800-at-<dpi>.png, and a .rect file beside each with the client area's
# "x y width height" on the virtual screen.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
. "$(dirname "${BASH_SOURCE[0]}")/fresh_user.sh"
wine=$1 prefix_base=$2 probe=$3 orvane=$4 out=$5
mkdir -p "$out"
start_virtual_display_in_temporary_folder 2048x1536x24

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

settings_at() {  # settings_at <prefix> <install folder>: launcher.ini naming that folder, licence accepted
  local data="$1/drive_c/users/$(id -un)/AppData/Local/Orvane"
  mkdir -p "$data"
  printf 'install=%s\r\nlicense=1\r\ncheck_updates=1\r\n' "$2" >"$data/launcher.ini"
}
documents_at() {  # documents_at <prefix> <folder>: where the user's Documents known folder is
  "$wine" --prefix "$1" reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v Personal /t REG_EXPAND_SZ /d "$2" /f >/dev/null 2>&1
}
# An install whose rf2.exe an antivirus took: its record and game files, no executable.
missing_exe_install() {  # missing_exe_install <prefix>
  local install="$1/drive_c/orvane-missing-exe"
  mkdir -p "$install/game"
  printf 'version=1.1.0\r\n' >"$install/Orvane-install.ini"
  for name in .orvane-extracted default.xex default.xexp; do printf 'x' >"$install/game/$name"; done
}

set_dpi() {  # set_dpi <prefix> <dpi>
  fresh_user "$wine" "$1" "$2"
}

for dpi in 96 144; do
  prefix="$prefix_base-$dpi"
  set_dpi "$prefix" "$dpi"
  shoot "$prefix" "first-start-${dpi}dpi"
  for view in 0 1 2 3 4 5 6 7 8 9; do
    shoot "$prefix" "${view}-${dpi}dpi" -- "--ui-preview=$view"
  done
  shoot "$prefix" "dropped-${dpi}dpi" --drop-disc 'C:\orvane-dropped.iso'
  shoot "$prefix" "refused-drop-${dpi}dpi" --drop-file 'C:\holiday.jpg'
  shoot "$prefix" "dlc-drop-${dpi}dpi" --drop-folder 'C:\orvane-empty-folder' -- --ui-preview=2
  # Points at 96 DPI: the sidebar's "Game logs" link, and the home screen's Play button.
  shoot "$prefix" "tooltip-${dpi}dpi" --hover 60 588
  shoot "$prefix" "after-play-${dpi}dpi" --click 500 268 -- --ui-preview=4
  missing_exe_install "$prefix"
  settings_at "$prefix" 'C:\orvane-missing-exe'
  shoot "$prefix" "missing-exe-${dpi}dpi"
  # The install step on a folder inside Documents that denies access, with its longest text: Wine
  # denies access in /sys, and Documents points there for this one shot.
  settings_at "$prefix" 'Z:\sys\kernel\Orvane'
  documents_at "$prefix" 'Z:\sys\kernel'
  shoot "$prefix" "unwritable-folder-${dpi}dpi" -- --ui-preview=3
  documents_at "$prefix" '%USERPROFILE%\Documents'
  "$wine" --prefix "$prefix" --stop
done

# 175 % on a 1920 x 1080 laptop screen: the window takes the largest scale at which it fits.
stop_virtual_display
start_virtual_display "$work" 1920x1080x24
prefix="$prefix_base-168"
set_dpi "$prefix" 168
shoot "$prefix" "small-screen-168dpi"
"$wine" --prefix "$prefix" --stop

# A Steam Deck's 1280 x 800 screen at its desktop scales, 100 % and 150 %: at 150 % the window
# would not fit, so both draw it at 100 %.
stop_virtual_display
start_virtual_display "$work" 1280x800x24
for dpi in 96 144; do
  prefix="$prefix_base-$dpi"
  set_dpi "$prefix" "$dpi"
  shoot "$prefix" "deck-1280x800-at-$dpi"
  "$wine" --prefix "$prefix" --stop
done
exit $((failures > 0))
