#!/usr/bin/env bash
# The game as a player gets it: installed into a temporary prefix, started
# through the installed launcher with a home folder of its own, and removed
# again by the uninstall target.
#   install.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/xvfb.sh
. "$here/../e2e/xvfb.sh"

build=$1
source=$2
version=$3

scratch=$(mktemp -d)
on_exit 'rm -rf "$scratch"'
prefix=$scratch/prefix
manifest=$build/install_manifest.txt
# The build's own install manifest (from an install of the developer's) is
# put back afterwards, so their uninstall still removes their files.
if [ -e "$manifest" ]; then
  cp -p "$manifest" "$scratch/manifest.saved"
  on_exit 'cp -p "$scratch/manifest.saved" "$manifest"'
else
  on_exit 'rm -f "$manifest"'
fi

cmake --install "$build" --prefix "$prefix" >/dev/null

# What is installed, and nothing else.
expected=(
  games/vantor games/vantor-repair games/vantor-level games/vantor-settings
  lib/games/vantor/ProjectVantor lib/games/vantor/ProjectKelmor
  share/applications/vantor.desktop share/applications/vantor-repair.desktop share/applications/vantor-settings.desktop
  share/icons/hicolor/48x48/apps/vantor.png share/icons/hicolor/64x64/apps/vantor.png
  share/icons/hicolor/128x128/apps/vantor.png share/icons/hicolor/256x256/apps/vantor.png
  share/metainfo/org.example.vantor.metainfo.xml
  share/man/man6/vantor.6.gz share/man/man6/vantor-repair.6.gz share/man/man6/vantor-level.6.gz
  share/man/man6/vantor-settings.6.gz
  share/doc/vantor/copyright share/doc/vantor/changelog.gz
  share/games/vantor/User/Userdata.usd
)
for level in $(seq 10); do expected+=("share/games/vantor/Levels/LevVTR$level.lvl"); done
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "installed files differ from the expected list:
$(diff <(echo "$wanted") <(echo "$installed") || true)"
for command in games/vantor games/vantor-repair games/vantor-level games/vantor-settings lib/games/vantor/ProjectVantor lib/games/vantor/ProjectKelmor; do
  [ -x "$prefix/$command" ] || fail "$command is not executable"
done

# Menu entries, metadata, icons and manual pages.
desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$scratch/appstream" ||
  fail "appstreamcli validate: $(cat "$scratch/appstream")"
for entry in "$prefix"/share/applications/*.desktop; do
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/games/$exec_name" ] || fail "${entry##*/} starts $exec_name, which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -e "$prefix/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "${entry##*/} names the icon $icon, which is not installed"
done
for size in 48 64 128 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/vantor.png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
for page in vantor vantor-repair vantor-level vantor-settings; do
  warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
cmp "$source/data/User/Userdata.usd" "$prefix/share/games/vantor/User/Userdata.usd" || fail "the shipped progress file changed"
said=$("$prefix/games/vantor-level" check "$prefix"/share/games/vantor/Levels/*.lvl 2>&1) && [ -z "$said" ] ||
  fail "vantor-level check on the installed levels: $said"

# The command line, with no display needed.
vantor=$prefix/games/vantor
export HOME=$scratch/home
unset XDG_DATA_HOME
mkdir "$HOME"
folder=$HOME/.local/share/vantor
[ "$("$vantor" --version)" = "vantor $version" ] || fail "vantor --version printed '$("$vantor" --version)'"
[ "$("$prefix/games/vantor-repair" --version)" = "vantor-repair $version" ] || fail "vantor-repair --version"
[ "$("$prefix/lib/games/vantor/ProjectVantor" --version)" = "ProjectVantor $version" ] || fail "ProjectVantor --version"
# Read whole: grep -q would stop reading early, and the launcher's later lines
# would meet a closed pipe.
help=$("$vantor" --help)
grep -qx "Working folder: $folder" <<<"$help" || fail "vantor --help does not name the working folder"
status=0
"$vantor" --fulscreen >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status"
[ "$(head -n 1 "$scratch/err")" = "vantor: unknown option '--fulscreen'" ] || fail "an unknown option printed: $(cat "$scratch/err")"
grep -q '^Usage: vantor ' "$scratch/err" || fail "no usage after the unknown option"
[ ! -e "$folder" ] || fail "a typo prepared the working folder"
for command in vantor vantor-repair; do
  status=0
  "$prefix/games/$command" --language de >/dev/null 2>"$scratch/err" || status=$?
  [ "$status" -eq 2 ] && [ "$(cat "$scratch/err")" = "$command: 'de' is not a value of --language (one of ru, en)" ] ||
    fail "$command --language de: status $status, $(cat "$scratch/err")"
done
[ ! -e "$folder" ] || fail "an unknown language prepared the working folder"
grep -q -- '--scale=MODE' <<<"$help" && grep -q -- '--screen=NAME' <<<"$help" || fail "vantor --help does not list --scale and --screen"
for bad in --scale=huge "--scale huge"; do
  status=0
  # shellcheck disable=SC2086
  "$vantor" $bad >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 2 ] || fail "vantor $bad ended with status $status"
  [ "$(cat "$scratch/err")" = "vantor: 'huge' is not a value of --scale (one of none, integer, fit)" ] ||
    fail "vantor $bad printed: $(cat "$scratch/err")"
done
[ ! -e "$folder" ] || fail "a bad --scale prepared the working folder"

# A folder that cannot be made: a file lies where it should go. Root too gets one line and status 1.
touch "$scratch/not-a-folder"
status=0
XDG_DATA_HOME=$scratch/not-a-folder "$vantor" >/dev/null 2>"$scratch/err" || status=$?
[ "$status" -eq 1 ] || fail "an impossible working folder ended with status $status"
[ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "an impossible working folder printed: $(cat "$scratch/err")"
grep -q "^vantor: cannot make the folder $scratch/not-a-folder/vantor" "$scratch/err" || fail "the error was: $(cat "$scratch/err")"

# Playing: the first start prepares the folder and shows the title screen.
start_xvfb
assets=$source/assets

# The title's background is on screen, unscaled at the top left. Sets WHY.
title_shown() {
  local differing
  screenshot "$scratch/shot.png"
  convert "$scratch/shot.png" -crop 1024x400+0+0 +repage "$scratch/shown.png"
  convert "$assets/title-background.jpg" -crop 1024x400+0+0 +repage "$scratch/picture.png"
  differing=$(compare -metric AE -fuzz 4% "$scratch/shown.png" "$scratch/picture.png" null: 2>&1 || true)
  [ "${differing%% *}" -lt 100 ] 2>/dev/null || { WHY="the title screen ($differing pixels differ)"; return 1; }
}

# expect_class_of_entry WINDOW ENTRY: the menu entry finds the window by its class.
expect_class_of_entry() {
  local class
  class=$(xprop -id "$1" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')
  grep -qx "StartupWMClass=$class" "$prefix/share/applications/$2" ||
    fail "the window's class '$class' is not the StartupWMClass of $2"
}

# Starts the installed game from a folder of no importance, as a menu would,
# waits for its title screen and closes it.
play_until_title() {
  local id class
  start_program vantor "$scratch" "$vantor"
  id=$(wait_for_window Form2) || fail "no title window"
  wait_for_screen title_shown
  expect_class_of_entry "$id" vantor.desktop
  # Called in a condition, so that the game's status from its TERM does not end the test.
  stop_program "$APP_PID" || true
  APP_PID=
}

play_until_title
for level in $(seq 10); do
  cmp -s "$source/data/Levels/LevVTR$level.lvl" "$folder/Levels/LevVTR$level.lvl" || fail "level $level was not copied"
done
[ "$(hex_of "$folder/User/Userdata.usd")" = 310d0a3130 ] || fail "the first progress file holds $(hex_of "$folder/User/Userdata.usd")"

# The player's progress and changed levels stay; a level that is missing,
# as after an upgrade that brings a new one, is added.
printf '3\r\n10' >"$folder/User/Userdata.usd"
printf '1200\r\n600\r\n100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-1\r\n' >"$folder/Levels/LevVTR2.lvl"
cp "$folder/Levels/LevVTR2.lvl" "$scratch/changed-level"
rm "$folder/Levels/LevVTR10.lvl"
play_until_title
[ "$(hex_of "$folder/User/Userdata.usd")" = 330d0a3130 ] || fail "the second start changed the progress to $(hex_of "$folder/User/Userdata.usd")"
cmp -s "$scratch/changed-level" "$folder/Levels/LevVTR2.lvl" || fail "the second start replaced a changed level"
cmp -s "$source/data/Levels/LevVTR10.lvl" "$folder/Levels/LevVTR10.lvl" || fail "the missing level was not added"
[ -z "$(find "$folder" -name '*.partial-*')" ] || fail "partial copies were left behind"

# The repair utility starts in the same folder and changes nothing until its button is pressed.
start_program vantor-repair "$scratch" "$prefix/games/vantor-repair"
id=$(wait_for_window Kelmor) || fail "no repair window"
expect_class_of_entry "$id" vantor-repair.desktop
stop_program "$APP_PID" || true
APP_PID=
[ "$(hex_of "$folder/User/Userdata.usd")" = 330d0a3130 ] || fail "starting the repair utility changed the progress"

# The settings window, in Russian with no settings file, found by its menu entry's class.
[ "$("$prefix/games/vantor-settings" --version)" = "vantor-settings $version" ] || fail "vantor-settings --version"
start_program vantor-settings "$scratch" "$prefix/games/vantor-settings"
id=$(wait_for_window "Настройки Vantor") || fail "no settings window"
expect_class_of_entry "$id" vantor-settings.desktop
stop_program "$APP_PID" || true
APP_PID=

# Uninstalling removes every installed file and the game's own folders.
cmake --build "$build" --target uninstall >/dev/null
left=$(cd "$prefix" && find . -type f -o -type l)
[ -z "$left" ] || fail "uninstall left: $left"
for own in lib/games/vantor share/games/vantor share/doc/vantor; do
  [ ! -e "$prefix/$own" ] || fail "uninstall left the folder $own"
done
echo "ok"
