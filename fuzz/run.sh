#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 60)
# on a working copy of its seed corpus:
#   store_fuzz    the data-file reader and writer, seeded from fuzz/corpus;
#   results_fuzz  the result-file and paste readers, seeded from fuzz/corpus-results and the
#                 import's test files (tests/data/history).
# Exits non-zero when libFuzzer finds a crash; the crashing input is left in build-fuzz/artifacts/.
#   fuzz/run.sh [seconds] [target...]
set -euo pipefail

seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(store_fuzz results_fuzz)
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKOROBIN_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]}"
mkdir -p build-fuzz/artifacts

failed=0
for target in "${targets[@]}"; do
    work="build-fuzz/corpus-$target"
    rm -rf "$work"
    mkdir -p "$work"
    case "$target" in
    store_fuzz) cp fuzz/corpus/* "$work"/ ;;
    results_fuzz) cp fuzz/corpus-results/* tests/data/history/* "$work"/ ;;
    *)
        echo "no fuzz target $target" >&2
        exit 2
        ;;
    esac
    echo "== $target, $seconds s"
    # -print_final_stats prints stat::number_of_executed_units and the rest at the end.
    status=0
    "./build-fuzz/fuzz/$target" "$work" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build-fuzz/artifacts/$target-" -max_len=4096 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$target failed (exit $status); see build-fuzz/artifacts/" >&2
        failed=1
    fi
done
exit "$failed"
