#!/usr/bin/env bash
# test_release.sh: the release stage.  Runs tools/release.sh (which installs
# what it needs: compilers, mingw-w64, Octave, zip) and checks what it wrote
# to dist/ as a user gets it: the archives' file lists, the module files
# from the zip (exports, needed libraries, glibc versions, no RPATH, no
# debug information, no PE time stamp), the zip's sources built in Octave
# with tridiagspectra_build and self-tested, the tarball pkg installed into a
# temporary prefix and self-tested, and two more runs from fresh clones in
# other folders compared byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh cmake git unzip binutils binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 octave
cmake -S tests/release -B build/release-tests >/dev/null
ctest --test-dir build/release-tests --output-on-failure -j "$(nproc)"
