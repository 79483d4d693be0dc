#!/usr/bin/env bash
# Runs one fuzz campaign: builds the libFuzzer targets with clang 14 in
# build-fuzz/ (once), then fuzzes TARGET for SECONDS seconds (or until RUNS
# executions, when given) on one core,
# starting from a copy of its committed seeds, with its dictionary when one
# exists. New inputs stay in build-fuzz/work/TARGET; crashes are written
# there as crash-*, to be fixed and kept under fuzz/regressions/TARGET.
#
#   tools/fuzz.sh TARGET SECONDS [RUNS]    TARGET: a folder of fuzz/corpus (xyz pdb
#                     mol2 sdf smi smarts pmf_table data_tables tarnu_settings
#                     site_model tarnu_complex, and *_roundtrip of each format)
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?target}
seconds=${2:?seconds}
runs=${3:--1}
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQV_FUZZ=ON -DQV_TESTS=OFF > /dev/null
fi
cmake --build build-fuzz -j"$(nproc)" --target "fuzz_$target"
work=build-fuzz/work/$target
mkdir -p "$work/corpus"
cp -n fuzz/corpus/"$target"/* "$work/corpus/" 2>/dev/null || true
dict=()
[ -f "fuzz/dict/$target.dict" ] && dict=(-dict="fuzz/dict/$target.dict")
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$work"
exec ../../fuzz_"$target" corpus -max_total_time="$seconds" -runs="$runs" -timeout=1 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 "${dict[@]/#-dict=/-dict=../../../}"
