#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, SDL2_ttf, SDL2_mixer, FreeType,
# libpng, zlib, libjpeg-turbo, SQLite) for WebAssembly from Debian's own
# source packages, with Debian's emscripten: its ports would download them.
#
# The result is cached under CACHE/KEY, the key made of the source packages'
# versions, emscripten's and this file's: a later run with the same versions
# finds it and builds nothing. Prints the prefix (include/, lib/) on stdout.
#
# usage: build-libraries.sh [CACHE]   (default: $XDG_CACHE_HOME/glazeberry/web-libs)
set -euo pipefail

cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/glazeberry/web-libs}
jobs=${GLAZEBERRY_WEB_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}

# Source package => a binary package built from it, whose version the
# system's apt knows (the sources are fetched at that exact version).
declare -A from_binary=(
  [libsdl2]=libsdl2-dev [libsdl2-ttf]=libsdl2-ttf-dev [libsdl2-mixer]=libsdl2-mixer-dev
  [freetype]=libfreetype-dev [libpng1.6]=libpng-dev [zlib]=zlib1g-dev
  [libjpeg-turbo]=libjpeg62-turbo-dev [sqlite3]=libsqlite3-dev
)

# "name=version" of the source package a binary package comes from.
source_version() {
  apt-cache show --no-all-versions "$1" 2>/dev/null | awk -v bin="$1" '
    /^Version:/ { v = $2 }
    /^Source:/ { s = $2; if ($3 ~ /^\(/) { sv = $3; gsub(/[()]/, "", sv) } }
    END { if (!v) exit 1; print (s ? s : bin) "=" (sv ? sv : v) }'
}

sources=()
for name in "${!from_binary[@]}"; do
  sv=$(source_version "${from_binary[$name]}") || {
    echo "web libraries: apt knows no ${from_binary[$name]}; run apt-get update" >&2
    exit 1
  }
  sources+=("$sv")
done
IFS=$'\n' sources=($(sort <<<"${sources[*]}")); unset IFS
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
key=$( (printf '%s\n' "${sources[@]}" "emscripten=$emscripten_version"; cat "$0") | sha256sum | cut -c1-16)
prefix=$cache/$key
if [ -f "$prefix/done" ]; then
  echo "$prefix"
  exit 0
fi

echo "web libraries: building ${sources[*]} with emscripten $emscripten_version (about 5 minutes)" >&2
mkdir -p "$cache"
work=$(mktemp -d "$cache/work.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM  # through the EXIT trap: no half-built work folder stays behind
p=$work/prefix
mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d" "$work/src" "$work/build" "$p/include" "$p/lib/pkgconfig"

# The sources through a private apt configuration: the system's own mirrors
# as deb-src entries, lists kept here, the system's lists left as they are.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$work/apt/sources.list.d/$(basename "$f")"
done
[ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$work/apt/sources.list"
touch "$work/apt/sources.list"
apt=(-o Dir::Etc::SourceList="$work/apt/sources.list" -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
     -o Dir::State::Lists="$work/apt/lists" -o Acquire::Languages=none)
cd "$work/src"
{ apt-get "${apt[@]}" update && apt-get "${apt[@]}" source --download-only "${sources[@]}"; } > apt.log 2>&1 ||
  { tail -20 apt.log >&2; exit 1; }
for f in *.orig.tar.*; do tar xf "$f"; done

export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript optimiser needs acorn
# emcmake's default emulator flag is refused by Node 20, which turns every
# try_run into a failure (libjpeg-turbo's size checks among them).
emulator="-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch"

log() { echo "web libraries: $*" >&2; }

cmake_build() {  # cmake_build SOURCE cmake-args...
  local src=$1 build=$work/build/$(basename "$1"); shift
  log "$(basename "$src")"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$p" \
    -DCMAKE_FIND_ROOT_PATH="$p" "$emulator" "$@" > "$build.log" 2>&1 &&
    cmake --build "$build" -j "$jobs" >> "$build.log" 2>&1 &&
    cmake --install "$build" >> "$build.log" 2>&1 || { tail -30 "$build.log" >&2; return 1; }
}

pc_file() {  # pc_file NAME VERSION LIB [INCLUDE_SUBDIR [REQUIRES]]: for the libraries whose build writes none
  printf 'prefix=%s\nName: %s\nDescription: %s for WebAssembly\nVersion: %s\nRequires: %s\nCflags: -I${prefix}/include%s\nLibs: -L${prefix}/lib -l%s\n' \
    "$prefix" "$1" "$1" "$2" "${5:-}" "${4:+/$4}" "$3" > "$p/lib/pkgconfig/$1.pc"
}

# zlib: Debian's tarball leaves out win32/, which its CMake file wants.
log zlib
(cd zlib-*/ && cp zconf.h.in zconf.h && mkdir -p o &&
 for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite inflate infback inftrees inffast trees uncompr zutil; do
   emcc -Os -DHAVE_UNISTD_H -c $f.c -o o/$f.o
 done && emar rcs "$p/lib/libz.a" o/*.o && cp zlib.h zconf.h "$p/include/")
pc_file zlib "$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' zlib-*/zlib.h)" z
zlib=(-DZLIB_LIBRARY="$p/lib/libz.a" -DZLIB_INCLUDE_DIR="$p/include")

# The libraries are sized for a page: MinSizeRel, and only what the game
# calls: SDL's window, events, GL context and audio; FreeType's TrueType.
cmake_build "$(echo SDL2-*/)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_RENDER=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
cmake_build "$(echo libpng-*/)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF "${zlib[@]}"
cat > "$(echo freetype-*/)include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
cmake_build "$(echo freetype-*/)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON "${zlib[@]}"
cmake_build "$(echo SDL2_ttf-*/)" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$p/lib/cmake/SDL2"
# The game's sounds are MP3 (the mixer's bundled decoder) and WAVE.
cmake_build "$(echo SDL2_mixer-*/)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$p/lib/cmake/SDL2"
pc_file SDL2_ttf "$(echo SDL2_ttf-*/ | sed 's/SDL2_ttf-\(.*\)\//\1/')" SDL2_ttf SDL2 "sdl2 freetype2"
pc_file SDL2_mixer "$(echo SDL2_mixer-*/ | sed 's/SDL2_mixer-\(.*\)\//\1/')" SDL2_mixer SDL2 sdl2
cmake_build "$(echo libjpeg-turbo-*/)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DCMAKE_SYSTEM_PROCESSOR=wasm32

# SQLite: the amalgamation is made by its own native build (tclsh), then
# compiled for WebAssembly. No threads, no extensions, and no write-ahead
# log: the store's file lives in memory and is copied whole at each commit.
log sqlite3
mkdir -p "$work/build/sqlite3" && cd "$work/build/sqlite3"
"$work"/src/sqlite3-*/configure --disable-tcl > configure.log 2>&1 && make -j "$jobs" sqlite3.c > make.log 2>&1 ||
  { tail -30 make.log >&2; exit 1; }
emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_OMIT_DEPRECATED \
  -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o
emar rcs "$p/lib/libsqlite3.a" sqlite3.o
cp sqlite3.h "$p/include/"
pc_file sqlite3 "$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' sqlite3.h)" sqlite3

# Every library here is static: what one needs privately, its users link too.
for pc in "$p"/lib/pkgconfig/*.pc; do
  awk '/^Requires\.private:/ { sub(/^Requires\.private:/, ""); needs = needs " " $0; next }
       /^Requires:/ { sub(/^Requires:/, ""); needs = $0 " " needs; next }
       { print } END { print "Requires:" needs }' "$pc" > "$pc.new" && mv "$pc.new" "$pc"
done
# Installed .pc and CMake files name the prefix they were built in.
grep -rlF "$p" "$p/lib" | grep -E '\.(pc|cmake)$' | xargs -r sed -i "s|$p|$prefix|g"
printf '%s\n' "${sources[@]}" "emscripten=$emscripten_version" > "$p/versions"
rm -rf "$prefix"
mv "$p" "$prefix"
touch "$prefix/done"
echo "$prefix"
