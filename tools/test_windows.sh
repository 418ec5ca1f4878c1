#!/usr/bin/env bash
# test_windows.sh: the Windows modules, cross-compiled with mingw-w64 into
# build/ (<name>.mexw64, <name>.mexw32), and the test suites run on both
# under wine against Windows builds of the stand-in host and of a real
# LAPACK (libmwlapack.dll from Debian's lapack source package).  Builds in
# build/win64 and build/win32 and runs CTest in each, in a fresh wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# 32-bit Windows programs run on wine's i386 half.  Installing it may
# upgrade the matching amd64 packages too, which apt-get install allows.
# apt and dpkg only through tools/deps.sh, which waits for their locks.
bash tools/deps.sh --architecture i386
bash tools/deps.sh cmake make dpkg-dev googletest \
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 gfortran-mingw-w64 \
  wine wine64 wine32:i386

# The reference LAPACK sources.  apt-get source needs a deb-src entry: when
# apt knows no source package yet, add one for the archive that the
# machine's own apt sources name for this release.
lapack_sources() {
  local codename found uri key
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  # "URI KEYRING" of the first deb entry for the release (KEYRING "-" when
  # the entry names none); the deb-src entry must name the same keyring.
  found=$(
    {
      cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk -v s="$codename" '$1 == "deb" {
          key = "-"
          if (match($0, /signed-by=[^] ]*/)) key = substr($0, RSTART + 10, RLENGTH - 10)
          sub(/ \[[^]]*\]/, "")
          if ($3 == s) print $2, key }'
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v s="$codename" '
          function flush() {
            if (deb && suite) for (i = 1; i <= nu; i++) print u[i], key
            deb = suite = nu = 0
            key = "-"
          }
          BEGIN { key = "-" }
          /^[[:space:]]*$/ { flush(); next }
          /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
          /^URIs:/ { for (i = 2; i <= NF; i++) u[++nu] = $i }
          /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) suite = 1 }
          /^Signed-By:/ { key = $2 }
          END { flush() }' "$f"
      done
    } | head -n 1
  )
  if [ -z "$found" ]; then
    echo "test_windows.sh: no apt source for $codename to take a deb-src from" >&2
    exit 1
  fi
  read -r uri key <<<"$found"
  echo "adding deb-src $uri $codename main"
  {
    echo "Types: deb-src"
    echo "URIs: $uri"
    echo "Suites: $codename"
    echo "Components: main"
    [ "$key" = - ] || echo "Signed-By: $key"
  } | $sudo tee /etc/apt/sources.list.d/lapack-source.sources >/dev/null
  bash tools/deps.sh --update
}
src_root=build/lapack-src
if ! ls -d "$src_root"/lapack-*/SRC >/dev/null 2>&1; then
  [ -n "$(apt-cache showsrc lapack 2>/dev/null)" ] || lapack_sources
  rm -rf "$src_root"
  mkdir -p "$src_root"
  (cd "$src_root" && apt-get source -qq lapack)
fi
lapack_src=$(ls -d "$PWD/$src_root"/lapack-*/ | head -n 1)

# One fresh wine prefix for this run, made before the tests start; the wine
# server and everything it started end with the run.
wine_tmp=$(mktemp -d "${TMPDIR:-/tmp}/mex-wine.XXXXXX")
export WINEPREFIX=$wine_tmp/prefix
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$wine_tmp"
}
trap cleanup EXIT
mkdir -p build
echo "making a wine prefix in $WINEPREFIX"
bash tests/windows/wine_run.sh build cmd.exe /c exit

for arch in x86_64:win64 i686:win32; do
  triple=${arch%%:*}
  dir=build/${arch##*:}
  echo "=== windows: $dir ($triple)"
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$triple.cmake" \
    -DSTRICT_WARNINGS=ON -DMEX_OUTPUT_DIR="$PWD/build" \
    -DLAPACK_SOURCE_DIR="$lapack_src" -DOCTAVE_MODULES=OFF
  cmake --build "$dir" -j "$(nproc)"
  ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
done
echo "windows stage: $((SECONDS - start)) s"
