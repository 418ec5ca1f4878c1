#!/usr/bin/env bash
# example.sh: builds the modules and tries them.  Installs what is missing
# (Octave and its development files included, and GoogleTest: build/ is
# the test stages' build folder, configured with its tests on), builds the
# modules for GNU Octave into build/ (<name>.mex with its help text beside
# it) and runs a worked example in octave-cli, each module beside Octave's
# own answer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh cmake g++ make libgtest-dev liblapack-dev octave liboctave-dev
cmake -S . -B build -DOCTAVE_MODULES=ON >/dev/null
cmake --build build -j "$(nproc)" --target octave_modules >/dev/null
octave-cli -q -H --norc --eval "addpath ('$PWD/build'); source ('$PWD/tools/example.m')"
