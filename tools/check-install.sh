#!/usr/bin/env bash
# Installs a build into a temporary prefix, then builds the example consumer
# against it twice (CMake package, pkg-config) and runs both on the bundled
# ligand. Usage: tools/check-install.sh build-folder
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
prefix=$(mktemp -d /tmp/qv-prefix-XXXXXX)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix/install" > /dev/null
cmake -S examples/consumer -B "$prefix/consumer" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix/install" > /dev/null
cmake --build "$prefix/consumer" > /dev/null
PKG_CONFIG_PATH="$prefix/install/lib/pkgconfig" \
  g++ -std=c++17 -O1 examples/consumer/qv_summary.cpp \
  $(PKG_CONFIG_PATH="$prefix/install/lib/pkgconfig" pkg-config --cflags --libs quorvix) \
  -o "$prefix/pc_summary"

expected='Quorvix v0.1
atoms: 17
bonds: 17'
for program in "$prefix/consumer/qv_summary" "$prefix/pc_summary"; do
  out=$(Quorvix_HOME="$prefix/install/share/quorvix" "$program" example/ligand.xyz)
  [ "$(printf '%s\n' "$out" | head -n 3)" = "$expected" ] || {
    echo "unexpected output of $program:"; echo "$out"; exit 1; }
done
test -x "$prefix/install/bin/tarnu"
test -f "$prefix/install/share/quorvix/data/resdata.txt"
for table in PARA_PRO.TXT PARA_LIG.TXT PARA_WAT.TXT; do
  cmp "$prefix/install/share/quorvix/data/water/$table" "data/water/$table"
done
echo "install: CMake package and pkg-config consumers built and ran"
