#!/usr/bin/env bash
# test.sh: the whole test suite.  Installs what it needs, builds every
# module into build/ and runs CTest there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh cmake g++ make libgtest-dev liblapack-dev binutils
cmake -S . -B build -DSTRICT_WARNINGS=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
