#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the data-file reader's fuzz target with clang and runs it for the given number of
# seconds (default 60) on a working copy of the seed corpus. Exits non-zero when libFuzzer
# finds a crash; the crashing input is left in build-fuzz/artifacts/.
#   fuzz/run.sh [seconds]
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKOROBIN_FUZZ=ON >/dev/null
cmake --build build-fuzz --target store_fuzz

work="fuzz/corpus-work"
rm -rf "$work"
mkdir -p "$work" build-fuzz/artifacts
cp fuzz/corpus/* "$work"/

# -print_final_stats prints stat::number_of_executed_units and the rest at the end.
status=0
./build-fuzz/fuzz/store_fuzz "$work" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/artifacts/ -max_len=4096 || status=$?
if [ "$status" -ne 0 ]; then
    echo "store_fuzz failed (exit $status); see build-fuzz/artifacts/" >&2
fi
exit "$status"
