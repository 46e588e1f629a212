# shellcheck shell=bash
# Sourced by the game's end-to-end tests: where the title's pictures are, and
# what the screen shows at the moments the tests wait for. The predicates take
# their own screenshot into $shot; title_shown also reads the pictures in
# $assets and uses $work for its crops.

start_picture() { click_at $((72 + 161)) $((416 + 71)); }
exit_picture() { click_at $((64 + 161)) $((576 + 71)); }

# A frame has been shown: the full health bar is there. Leaves the screenshot in $shot.
frame_shown() {
  screenshot "$shot"
  [ "$(pixel_at "$shot" 500 758)" = "0,255,0" ]
}

# The title's three pictures unscaled at their places: the background where the
# two word pictures leave it uncovered, and the word pictures whole. The word
# pictures are those of $LANGUAGE_SUFFIX ("-en" for English). Sets WHY.
title_shown() {
  local placed differing words=${LANGUAGE_SUFFIX:-}
  screenshot "$shot"
  for placed in "title-background.jpg 1024x416+0+0 1024x416+0+0" "title-background.jpg 630x352+394+416 630x352+394+416" \
                "title-play$words.jpg 322x143+72+416 322x143+0+0" "title-exit$words.jpg 322x143+64+576 322x143+0+0"; do
    set -- $placed
    convert "$shot" -crop "$2" +repage "$work/shown.png"
    convert "$assets/$1" -crop "$3" +repage "$work/picture.png"
    differing=$(compare -metric AE -fuzz 4% "$work/shown.png" "$work/picture.png" null: 2>&1 || true)
    [ "${differing%% *}" -lt 100 ] 2>/dev/null || { WHY="$1 is not shown at $2 ($differing pixels differ)"; return 1; }
  done
}

# The game window shows only its own colour.
button_face_shown() {
  screenshot "$shot"
  pixels_are "$shot" "600 400 240,240,240 game window with no play" "1600 900 240,240,240 game window with no play"
}

# laser_starts FILE: the left edges of the lasers on the shot row of a ship at
# its start height, right of the ship and left of x 1120 (further right the
# frame may show stale pixels), one per line. A laser is a red run at least 25
# columns wide; a torpedo's red is narrower.
laser_starts() {
  convert "$1" -crop 980x30+140+235 +repage -fx 'r>0.5 && g<0.35 && b<0.35 ? 1 : 0' -scale '980x1!' \
    -depth 8 txt:- | awk -F'[,:() ]+' '
      NR > 1 && $3 + 0 > 0 { if (!width) start = $1; width++; next }
      NR > 1 { if (width >= 25) print start + 140; width = 0 }
      END { if (width >= 25) print start + 140 }'
}

# laser_gaps FILE: the distances between neighbouring lasers, on one line.
laser_gaps() {
  awk -v lasers="$(laser_starts "$1" | tr '\n' ' ')" \
    'BEGIN { n = split(lasers, x, " "); for (i = 2; i <= n; i++) printf "%d ", x[i] - x[i - 1] }'
}

# torpedo_cells FILE [LEFT TOP]: how many cells of the torpedo gauge are lit,
# with the game's frame at (LEFT, TOP) on the screen, (0, 0) unless given.
torpedo_cells() {
  local cell lit=0
  for cell in 1 2 3 4 5 6; do
    [ "$(pixel_at "$1" $((${2:-0} + 237 + 75 * cell)) $((${3:-0} + 715)))" = "0,0,255" ] && lit=$((lit + 1))
  done
  echo "$lit"
}

# play_area_changes SECONDS: the play area differs between two screenshots
# SECONDS apart: the frame tick runs.
play_area_changes() {
  screenshot "$work/a.png"
  sleep "$1"
  screenshot "$work/b.png"
  local differing
  differing=$(compare -metric AE "$work/a.png" "$work/b.png" -crop 1100x700+0+0 null: 2>&1 || true)
  [ "${differing%% *}" != 0 ]
}

frame_running() { play_area_changes 0.3; }
