#!/usr/bin/env bash
# The whole test suite, in four stages; exits non-zero on the first failure.
#  1. Debug under AddressSanitizer and UndefinedBehaviorSanitizer: every test,
#     the Python module's pytest suite included (sanitizer runtimes preloaded).
#  2. Release, as users build it: the tests that hold the fast scoring and
#     clustering bit-identical to the plain procedures under optimisation.
#  3. The Release build installed and used: a consumer program built against
#     the installed CMake package and pkg-config file, and the batch workflow
#     run locally on a few generated complexes.
#  4. The Python module in the Release build: its pytest suite, and the
#     module imported from the install prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)

echo "== 1. sanitizers =="
# Debian's interpreter, which has pybind11, NumPy and pytest.
python=(-DQUORVIX_PYTHON=ON -DPython_EXECUTABLE=/usr/bin/python3)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON "${python[@]}"
cmake --build build-test -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A test still running after 120 s fails (the limit also set on each test).
ctest --test-dir build-test --output-on-failure --timeout 120 -j"$jobs"

echo "== 2. Release: fast against plain, and the shipped tables rebuilt =="
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=ON "${python[@]}"
# Every installed program is built, so the install stage finds them all.
cmake --build build-release -j"$jobs" --target quorvix tarnu tarnu-pmf QvFormat_module test_app \
  _quorvix qv_read_counts
ctest --test-dir build-release --output-on-failure --timeout 300 -j"$jobs" -R '^(FastAgainstPlain|ShippedTables)\.'

echo "== 3. install and batch workflow =="
bash tools/check-install.sh build-release
bash tools/check-workflow.sh build-release/tarnu

echo "== 4. Python module (Release) =="
ctest --test-dir build-release --output-on-failure --timeout 300 -R '^python$'
bash tools/check-python-install.sh build-release
