#!/usr/bin/env bash
# test_linux.sh: the Linux x86-64 modules against the stand-in host and the
# distribution's LAPACK: builds into build/ and runs CTest there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh cmake g++ make libgtest-dev liblapack-dev binutils
cmake -S . -B build -DSTRICT_WARNINGS=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
