#!/usr/bin/env bash
# release.sh: what a MATLAB or Octave user downloads, written into dist/:
#   tridiagspectra-<version>.zip     the folder tridiagspectra/ for the MATLAB
#                                    (or Octave) path: the module files, three each
#                                    (.mexa64, .mexw64, .mexw32), the help
#                                    texts, Contents.m, the self-test, the
#                                    build command and its sources, private/
#                                    (what the help texts and tools call),
#                                    README.md, LICENSE, CHANGELOG.md,
#                                    REPORTING.md
#   tridiagspectra-<version>.tar.gz  the Octave package (pkg install)
#   SHA256SUMS                       the checksums of both
# The version is the one in VERSION.  Installs the Debian packages it needs
# (compilers, mingw-w64, Octave, zip), builds in build/release/ and gives the
# same bytes from every folder and every run of one commit: time stamps are
# the commit's, entries sorted, owners and modes fixed, and the module files
# carry no build path and no PE time stamp.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tools/deps.sh cmake g++ make liblapack-dev liblapack64-dev binutils git zip gzip tar \
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 octave liboctave-dev

# A checkout owned by another user than the one running this (CI as root)
# is still ours to read.
git() { command git -c safe.directory='*' "$@"; }

version=$(head -n 1 VERSION)
name=tridiagspectra
# Every time stamp is the last commit's (or SOURCE_DATE_EPOCH's, when set).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if ! SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then
    echo "release.sh: not a git checkout; set SOURCE_DATE_EPOCH to the release's time" >&2
    exit 1
  fi
  if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "release.sh: warning: the working tree differs from the last commit; its changes go in" >&2
  fi
fi
export SOURCE_DATE_EPOCH
commit=$(git log -1 --format=%h 2>/dev/null || echo "no commit")

work=$root/build/release
rm -rf "$work"
mkdir -p "$work/modules"
common=(-DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release -DMEX_RELEASE=ON
        -DSTRICT_WARNINGS=ON "-DMEX_OUTPUT_DIR=$work/modules")
jobs=$(nproc)

# Linux x86-64, and the Octave package from the same configuration.
cmake -S . -B "$work/linux" "${common[@]}" -DOCTAVE_MODULES=ON >/dev/null
cmake --build "$work/linux" -j "$jobs" >/dev/null
cmake --build "$work/linux" --target octave_package >/dev/null
# Windows x64 and x86, cross-compiled; only the hosts' import libraries.
for triple in x86_64 i686; do
  cmake -S . -B "$work/$triple" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$triple.cmake" \
    "${common[@]}" -DOCTAVE_MODULES=OFF >/dev/null
  cmake --build "$work/$triple" -j "$jobs" >/dev/null
done

# The zip's folder: the module files, the help texts and the users' tools,
# and under src/ the source tree's gateway/ and module folders as they are.
modules=$(cmake -P cmake/Modules.cmake)
stage=$work/stage/$name
mkdir -p "$stage/src"
cp -R gateway "$stage/src/"
for m in $modules; do
  for ext in mexa64 mexw64 mexw32; do
    cp "$work/modules/$m.$ext" "$stage/"
  done
  cp "toolbox/$m.m" "$stage/"
  cp -R "$m" "$stage/src/"
done
cp "$work/linux/Contents.m" toolbox/tridiagspectra_test.m toolbox/tridiagspectra_build.m "$stage/"
cp -R toolbox/private "$stage/"
# The user README: the version, and its table of the functions from the
# module lines of Contents.m ("%   <name> - <summary>" under "% Functions").
functions=$(awk '/^% Functions$/ { on = 1; next }
                 on && /^%$/ { exit }
                 on { sub(/^%   /, ""); name = $1; sub(/^[^ ]+ +- /, "")
                      printf "| `%s` | %s |\n", name, $0 }' "$work/linux/Contents.m")
[ -n "$functions" ] || { echo "release.sh: no functions in Contents.m" >&2; exit 1; }
while IFS= read -r line; do
  if [ "$line" = "@FUNCTIONS@" ]; then
    printf '%s\n' "$functions"
  else
    printf '%s\n' "${line//@VERSION@/$version}"
  fi
done <release/README.md >"$stage/README.md"
cp LICENSE CHANGELOG.md REPORTING.md "$stage/"

find "$work/stage" -type d -exec chmod 755 {} +
find "$work/stage" -type f -exec chmod 644 {} +
find "$work/stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

rm -rf dist
mkdir dist
zip=dist/$name-$version.zip
(cd "$work/stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$root/$zip")
cp "$work/linux/$name-$version.tar.gz" dist/
(cd dist && sha256sum "$name-$version.zip" "$name-$version.tar.gz" >SHA256SUMS)
echo "release.sh: $name $version (commit $commit, time stamps $(date -u -d "@$SOURCE_DATE_EPOCH" +%FT%TZ))"
(cd dist && ls -l --time-style=+ "$name-$version.zip" "$name-$version.tar.gz" SHA256SUMS | awk '{ print "  " $NF, $5, "bytes" }')
