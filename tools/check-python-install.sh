#!/usr/bin/env bash
# Installs a build made with -DQUORVIX_PYTHON=ON into a temporary prefix and
# imports the module from the prefix's package folder, away from the build
# tree. Usage: tools/check-python-install.sh build-folder
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
prefix=$(mktemp -d /tmp/qv-pyprefix-XXXXXX)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null
dir=$(sed -n 's/^QUORVIX_PYTHON_INSTALL_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
test -f "$prefix/$dir/quorvix/__init__.py"
src=$PWD
out=$(cd "$prefix" && PYTHONPATH="$prefix/$dir" /usr/bin/python3 -c "
import quorvix
assert quorvix.__file__.startswith('$prefix'), quorvix.__file__
mol = next(quorvix.read('$src/example/ligand.xyz'))
print(quorvix.__version__, len(mol), mol.formula)")
[ "$out" = "0.1 17 C8H8O2N1Cl1" ] || { echo "unexpected output of the installed module: $out"; exit 1; }
echo "install: the Python module imports from $dir under the prefix"
