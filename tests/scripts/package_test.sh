#!/usr/bin/env bash
# Builds the Debian package as `cpack -G DEB` does from the build folder, checks its fields
# and its files, and runs the game unpacked from it (a real dpkg -i needs root and would
# change the machine).
# Usage: package_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scratch_support.sh"
need dpkg-shlibdeps dpkg-dev

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$scratch/cpack.log")"
packages=("$scratch"/vortane_*.deb)
[ "${#packages[@]}" = 1 ] && [ -f "${packages[0]}" ] || fail "cpack made no single vortane_*.deb"
package=${packages[0]}

# --- Fields ---
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = vortane ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Version)" ] || fail "no Version"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 zlib1g libc6 libstdc++6 \
  fonts-noto-cjk; do
  tr ',|' '\n\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$library" || fail "Depends lacks $library: $depends"
done

# --- Files ---
listing=$(dpkg-deb -c "$package")
contents=$(awk '{print $NF}' <<<"$listing")
for path in ./usr/bin/vortane ./usr/share/vortane/Data01.dat ./usr/share/vortane/Data02.dat \
  ./usr/share/vortane/Data03.dat ./usr/share/vortane/save_data.dat ./usr/share/vortane/save_data99.dat \
  ./usr/share/vortane/save_data01.dat ./usr/share/vortane/save_data06.dat \
  ./usr/share/applications/vortane.desktop ./usr/share/metainfo/invalid.vortane.vortane.metainfo.xml \
  ./usr/share/man/man6/vortane.6 ./usr/share/icons/hicolor/16x16/apps/vortane.png \
  ./usr/share/icons/hicolor/256x256/apps/vortane.png; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
grep -q 'rwxr-xr-x root/root .* ./usr/bin/vortane$' <<<"$listing" ||
  fail "usr/bin/vortane is not an executable owned by root"

# --- The game from the package's files, moved as unpacking puts it anywhere ---
dpkg-deb -x "$package" "$scratch/root"
env -u XDG_DATA_HOME HOME="$scratch/home" "$scratch/root/usr/bin/vortane" --headless --frames 3 ||
  fail "the packaged game did not run"
[ -f "$scratch/home/.local/share/vortane/save_data99.dat" ] || fail "the packaged game kept no ranking"

rm -rf "$scratch"
echo "Debian package: fields, files and the packaged game as expected"
