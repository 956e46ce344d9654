#!/usr/bin/env bash
# Installs the built game into a scratch prefix as `cmake --install` does for a player or a
# package, checks what lands where and that the desktop files pass their validators, then
# plays the installed game as a player whose home is a scratch folder: the saves go to the
# player's folder, the installation stays exactly as it was, also after the whole prefix
# has been moved, and without its archives the game names them and exits with 2.
# Usage: install_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scratch_support.sh"
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need groff groff-base

# Every file under a folder with its size, time and checksum, by path inside the folder.
listing() { (cd "$1" && find . -printf '%p %y %s %T@\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# --- What is installed where ---
cmake --install "$build" --prefix "$scratch/usr" >"$scratch/install.log"
prefix=$scratch/usr
expected=(
  bin/vortane
  share/applications/vortane.desktop
  share/man/man6/vortane.6
  share/metainfo/invalid.vortane.vortane.metainfo.xml
  share/vortane/Data01.dat share/vortane/Data02.dat share/vortane/Data03.dat
  share/vortane/save_data.dat share/vortane/save_data99.dat
)
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/vortane.png"); done
for stage in 1 2 3 4 5 6; do expected+=("share/vortane/save_data0$stage.dat"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) ||
  fail "the installed files differ from the expected ones (< expected, > installed)"
[ -x "$prefix/bin/vortane" ] || fail "bin/vortane is not executable"
cmp -s "$prefix/share/vortane/save_data.dat" <(head -c 106 /dev/zero) || fail "the shipped settings file is not empty"
cmp -s "$prefix/share/vortane/save_data99.dat" <(head -c 1254 /dev/zero) || fail "the shipped ranking is not empty"

# Each icon is a square RGBA PNG of its folder's size.
for size in "${sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/vortane.png
  read -r -a header <<<"$(od -An -tu1 -j16 -N10 "$icon")"
  width=$(((header[0] << 24) | (header[1] << 16) | (header[2] << 8) | header[3]))
  height=$(((header[4] << 24) | (header[5] << 16) | (header[6] << 8) | header[7]))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is ${width}x$height"
  [ "${header[9]}" = 6 ] || fail "$icon has colour type ${header[9]}, not RGBA"
done

# --- The desktop entry, the metainfo and the manual page ---
desktop-file-validate "$prefix/share/applications/vortane.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/invalid.vortane.vortane.metainfo.xml" ||
  fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
warnings=$(groff -man -ww -z "$prefix/share/man/man6/vortane.6" 2>&1)
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
manual=$(MANWIDTH=200 man -l "$prefix/share/man/man6/vortane.6" 2>/dev/null)
for option in $("$prefix/bin/vortane" --help | grep -oE '^  -[-a-z]+'); do
  grep -qe "^ *$option\b" <<<"$manual" || fail "the manual page has no entry for $option"
done

# --- Played as a player would ---
script=$scratch/in.txt
{
  echo "0 -"
  frame=10
  for key in Z DOWN Z LEFT UP Z; do  # CONFIG, EASY, then up past the top row to EXIT
    echo "$frame $key"
    echo "$((frame + 1)) -"
    frame=$((frame + 4))
  done
  echo "$((frame + 4)) ESC"
} >"$script"
before=$(listing "$prefix")
play() {
  env -u XDG_DATA_HOME HOME="$scratch/home" "$@"
}
play "$prefix/bin/vortane" --headless --frames 300 --input "$script" --screenshot "5:$scratch/title.png" ||
  fail "the installed game did not run"
saves=$scratch/home/.local/share/vortane
for file in save_data.dat save_data99.dat vortane_options.txt; do
  [ -f "$saves/$file" ] || fail "no $file in the player's save folder"
done
[ "$(od -An -tu1 -j102 -N1 "$saves/save_data.dat" | tr -d ' ')" = 1 ] || fail "the difficulty was not saved"
# The title picture comes from the installed archives: a black frame packs into a few bytes.
[ "$(stat -c %s "$scratch/title.png")" -gt 50000 ] || fail "the title looks empty: were the archives found?"
[ "$(listing "$prefix")" = "$before" ] || fail "playing changed the installation"

mkdir -p "$scratch/moved"
mv "$prefix" "$scratch/moved/usr"
prefix=$scratch/moved/usr
saved=$(listing "$saves")
play "$prefix/bin/vortane" --headless --frames 3 || fail "the moved installation did not run"
[ "$(listing "$prefix")" = "$before" ] || fail "playing changed the moved installation"
[ "$(listing "$saves")" = "$saved" ] || fail "a second start changed the player's saves"

# --- DESTDIR puts the same files under a staging folder ---
DESTDIR=$scratch/stage cmake --install "$build" --prefix /usr >/dev/null
diff <(cd "$prefix" && find . -type f | sort) <(cd "$scratch/stage/usr" && find . -type f | sort) ||
  fail "DESTDIR staged other files than --prefix installed"

# --- Without its archives ---
rm "$prefix"/share/vortane/Data0?.dat
status=0
play "$prefix/bin/vortane" --headless --frames 3 2>"$scratch/stderr.txt" || status=$?
[ "$status" = 2 ] || fail "without archives the exit status is $status, not 2"
for text in Data01.dat Data02.dat Data03.dat "$prefix/share/vortane"; do
  grep -qF "$text" "$scratch/stderr.txt" || fail "without archives the message does not name $text"
done

rm -rf "$scratch"
echo "installed game: files, validators, saves, relocation and missing archives as expected"
