#!/usr/bin/env bash
# example.sh: the main job.  Builds the modules into build/ and runs a worked
# example through the stand-in host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh cmake g++ make libgtest-dev liblapack-dev
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
echo "chainroots([2 2 2], [1 1])  (expect 2-sqrt(2), 2, 2+sqrt(2))"
./build/mexcall build/chainroots.mexa64 '[2 2 2]' '[1 1]'
