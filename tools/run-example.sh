#!/usr/bin/env bash
# Builds tarnu (Release, in build-example/), runs it on the bundled example
# in mode apo in a scratch directory and lists the files it wrote.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build-example" -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF >/dev/null
cmake --build "$root/build-example" -j2 --target tarnu >/dev/null

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tarnu-example.XXXXXX")"
cp "$root"/example/PARA_PRO.TXT "$root"/example/PARA_WAT.TXT "$root"/example/PARA_LIG.TXT "$scratch"/
cd "$scratch"
"$root/build-example/tarnu" "$root/example/protein.xyz" "$root/example/ligand.xyz" apo

echo "tarnu wrote, in $scratch:"
ls -l grid.txt tarnu.pdb tarnu.log
echo
echo "== tarnu.pdb (first lines) =="
head -n 6 tarnu.pdb
echo "== tarnu.log (first lines) =="
head -n 5 tarnu.log
echo "== grid.txt (first lines) =="
head -n 3 grid.txt
