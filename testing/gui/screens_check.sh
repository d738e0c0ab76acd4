#!/usr/bin/env bash
# The screens of Orvane.exe as a player sees them under Wine, at 96 and 144 DPI: takes the
# screenshots (capture_screens.sh) and checks pixels against the launcher's colours and places,
# 12 per channel of tolerance. At 144 DPI the client area must be 1040 x 680 at 150 %, and at 168
# DPI on a 1920 x 1080 screen too (at 175 % it would not fit); on a 1280 x 800 screen it is
# 1040 x 680 at 96 and at 144 DPI.
#   screens_check.sh <dev/wine> <prefix base> <orvane_screen_probe.exe> <Orvane.exe> <work folder>
set -euo pipefail
wine=$1 prefix_base=$2 probe=$3 orvane=$4 work=$5
rm -rf "$work" && mkdir -p "$work"
failures=0
"$(dirname "$0")/capture_screens.sh" "$wine" "$prefix_base" "$probe" "$orvane" "$work" || failures=$((failures + 1))

pixel() {  # pixel <png> <x> <y>: "r g b"
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
check() {  # check <what> <png> <x> <y> <r> <g> <b>  (x and y at 96 DPI, scaled here)
  local what=$1 png=$2 x y r g b
  x=$(awk -v v="$3" -v s="$scale" 'BEGIN {printf "%d", v * s}')
  y=$(awk -v v="$4" -v s="$scale" 'BEGIN {printf "%d", v * s}')
  if [ ! -f "$png" ]; then
    echo "FAIL: $what: no screenshot $(basename "$png")"; failures=$((failures + 1)); return
  fi
  read -r r g b <<<"$(pixel "$png" "$x" "$y")"
  if [ $((r - $5)) -gt 12 ] || [ $(($5 - r)) -gt 12 ] || [ $((g - $6)) -gt 12 ] || [ $(($6 - g)) -gt 12 ] ||
    [ $((b - $7)) -gt 12 ] || [ $(($7 - b)) -gt 12 ]; then
    echo "FAIL: $what at $dpi DPI: pixel ($x, $y) of $(basename "$png") is $r $g $b, expected $5 $6 $7"
    failures=$((failures + 1))
  fi
}
clear_right_edge() {  # clear_right_edge <what> <png>: the last 8 columns show the background only
  local what=$1 png=$2 w h stray
  if [ ! -f "$png" ]; then
    echo "FAIL: $what: no screenshot $(basename "$png")"; failures=$((failures + 1)); return
  fi
  read -r w h < <(identify -format "%w %h\n" "$png")
  # Every colour of the strip, as "r g b"; text run off the window shows as colours far from it.
  stray=$(convert "$png" -crop "8x${h}+$((w - 8))+0" +repage -unique-colors -depth 8 txt:- | tail -n +2 |
    sed -E 's/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' |
    awk '{ d = 0; for (i = 1; i <= 3; i++) { v = $i - (i == 3 ? 20 : 17); if (v < 0) v = -v; if (v > d) d = v }
           if (d > 12) n++ } END { print n + 0 }')
  if [ "$stray" -ne 0 ]; then
    echo "FAIL: $what at $dpi DPI: $stray colours other than the background in the last 8 columns of $(basename "$png")"
    failures=$((failures + 1))
  fi
}
# The palette in 8-bit channels.
accent_deep="204 17 46" panel="35 35 40" good="74 199 107" bad="245 97 97" border="51 51 59"
for dpi in 96 144; do
  scale=$(awk -v d="$dpi" 'BEGIN {print d / 96}')
  home="$work/4-${dpi}dpi.png"
  # The sidebar's four-corner gradient, a few pixels inside each corner (clear of the stripes).
  check "gradient, top left" "$home" 4 4 76 6 14
  check "gradient, top right" "$home" 318 4 31 5 9
  check "gradient, bottom right" "$home" 318 676 12 9 12
  check "gradient, bottom left" "$home" 4 676 23 5 9
  # Its right edge, halfway down: one pixel wide, one pixel inside the panel, at every scale.
  check "sidebar's right edge" "$home" 329.5 340 ${border}
  check "content background beside the edge" "$home" 340 340 17 17 20
  # The home screen's primary button (Play), left of its label.
  check "home primary button" "$home" 420 268 204 17 46
  # The overall progress bar: its fill at 30 % of the track, the unfilled track at 90 %.
  # Track from x 386 to 984, y 170 to 182.
  check "progress fill while running (view 5)" "$work/5-${dpi}dpi.png" 565 176 ${accent_deep}
  check "progress track beside it (view 5)" "$work/5-${dpi}dpi.png" 924 176 ${panel}
  check "progress fill after success (view 6)" "$work/6-${dpi}dpi.png" 924 176 ${good}
  check "progress fill after failure (view 7)" "$work/7-${dpi}dpi.png" 565 176 ${bad}
  check "progress track beside it (view 7)" "$work/7-${dpi}dpi.png" 924 176 ${panel}
  # Step marks in view 7: row 1 done, row 5 failed (rows of 46 from y 286; marks at x 416), each
  # sampled in the upper part of the disc, clear of the tick and the cross.
  check "done mark (view 7)" "$work/7-${dpi}dpi.png" 416 302 ${good}
  check "failed mark (view 7)" "$work/7-${dpi}dpi.png" 416 486 ${bad}
  # The wizard's step indicator (marks at x 454.75 + 153.5 i, y 45, radius 15): the current step
  # filled crimson (left of its number), the steps before it done (above the tick).
  check "current step mark (view 0)" "$work/0-${dpi}dpi.png" 445.75 45 ${accent_deep}
  check "done step before the current one (view 1)" "$work/1-${dpi}dpi.png" 454.75 35 ${good}
  check "current step mark (view 1)" "$work/1-${dpi}dpi.png" 599.25 45 ${accent_deep}
  check "line to a done step (view 2)" "$work/2-${dpi}dpi.png" 531.5 45 ${good}
  check "done steps before the install step (view 3)" "$work/3-${dpi}dpi.png" 761.75 35 ${good}
  check "current step mark (view 3)" "$work/3-${dpi}dpi.png" 906.25 45 ${accent_deep}
  # A disc image dropped on the real window: its verdict's mark in the game slot (refused, as no
  # digest of ours matches a fixture).
  check "verdict mark of the dropped disc" "$work/dropped-${dpi}dpi.png" 420 440 ${bad}
  # Long messages stay inside the window: a refused drop's, and a failed download's address.
  clear_right_edge "refused drop" "$work/refused-drop-${dpi}dpi.png"
  clear_right_edge "failed download" "$work/9-${dpi}dpi.png"
  # An empty folder dropped on the DLC step is the DLC slot's (refused: no DLC in it), and the
  # primary "Build again" beside "Back" after the failed download.
  check "DLC slot's mark after the empty folder" "$work/dlc-drop-${dpi}dpi.png" 420 440 ${bad}
  check "Build again" "$work/9-${dpi}dpi.png" 540 616 ${accent_deep}
done

# 175 % on a 1920 x 1080 screen: the window would not fit, so it is drawn at 150 %.
if [ "$(cat "$work/small-screen-168dpi.rect" 2>/dev/null)" != "" ]; then
  read -r _ _ w h <"$work/small-screen-168dpi.rect"
  if [ "$w $h" != "1560 1020" ]; then
    echo "FAIL: small-screen-168dpi: client area $w x $h on a 1920 x 1080 screen at 168 DPI, expected 1560 x 1020"
    failures=$((failures + 1))
  fi
else
  echo "FAIL: no screenshot at 168 DPI"
  failures=$((failures + 1))
fi

# A Steam Deck's 1280 x 800 screen: at 100 % and at 150 % the window is drawn at 100 %.
for dpi in 96 144; do
  rect="$work/deck-1280x800-at-$dpi.rect"
  read -r _ _ w h <"$rect" 2>/dev/null || { echo "FAIL: no screenshot on a 1280 x 800 screen at $dpi DPI"; failures=$((failures + 1)); continue; }
  if [ "$w $h" != "1040 680" ]; then
    echo "FAIL: deck-1280x800-at-$dpi: client area $w x $h on a 1280 x 800 screen, expected 1040 x 680"
    failures=$((failures + 1))
  fi
done

# 150 %: the client area is 1560 x 1020.
for rect in "$work"/*-144dpi.rect; do
  read -r _ _ w h <"$rect"
  if [ "$w $h" != "1560 1020" ]; then
    echo "FAIL: $(basename "$rect" .rect): client area $w x $h at 144 DPI, expected 1560 x 1020"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $((failures > 0))
