#!/usr/bin/env bash
# Installs the build under a temporary prefix and as a Debian package
# (extracted, not installed into the system), then runs each copy offscreen
# from another folder: it must find its assets beside its bin/ and keep its
# save in the XDG data folder.
set -euo pipefail
build=$1
dpkg_deb=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen

fail() { echo "install test: $*" >&2; exit 1; }

# Runs an installed program; $1 the program, $2 a data folder.
run() {
  (cd "$work" && XDG_DATA_HOME="$2" "$1" --offscreen --frames 2 --screenshot "$2/shot.png" >"$2.out" 2>&1) ||
    fail "$1 failed: $(cat "$2.out")"
  grep -q "scene KLLogoScene" "$2.out" || fail "$1 did not show the logo: $(cat "$2.out")"
  grep -q "not found" "$2.out" && fail "$1 missed assets: $(cat "$2.out")"
  [ -s "$2/shot.png" ] || fail "$1 wrote no screenshot"
  [ -f "$2/glazeberry/settings.db" ] || fail "$1 kept no save in the XDG data folder"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/glazeberry share/applications/glazeberry.desktop share/icons/hicolor/256x256/apps/glazeberry.png \
         share/glazeberry/assets/CrushRes/P_main_BG01.jpg share/glazeberry/assets/music/mapmusic.mp3; do
  [ -e "$work/prefix/$f" ] || fail "$f was not installed"
done
run "$work/prefix/bin/glazeberry" "$work/data-prefix"

[ -n "$dpkg_deb" ] || { echo "install test: dpkg-deb not found, the package is not checked"; exit 0; }
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/package/glazeberry_*.deb)
control=$("$dpkg_deb" -I "$deb")
grep -q "^ Depends:.*fonts-wqy-microhei" <<<"$control" || fail "the package does not depend on its font"
"$dpkg_deb" -x "$deb" "$work/root"
run "$work/root/usr/bin/glazeberry" "$work/data-package"
