#!/usr/bin/env bash
# Builds tarnu (Release, in build-example/) and runs it on a real complex:
# HIV-1 protease with its inhibitor (PDB entry 1hpv, shipped by Debian's
# pymol-data). The toolkit splits receptor, inhibitor (residue 478) and
# crystal waters; tarnu predicts the water sites with the shipped tables in
# mode "both"; the sites are checked against the crystal waters near the
# inhibitor. The files stay in a scratch folder (or in $TARNU_EXAMPLE_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
complex=/usr/share/pymol/data/tut/1hpv.pdb
if [ ! -f "$complex" ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends pymol-data
fi
cmake -S "$root" -B "$root/build-example" -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF >/dev/null
cmake --build "$root/build-example" -j2 --target tarnu qv-waters >/dev/null

work="${TARNU_EXAMPLE_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/tarnu-example.XXXXXX")}"
mkdir -p "$work"
cd "$work"
"$root/build-example/qv-waters" split "$complex" 478 .
cp "$root"/data/water/PARA_PRO.TXT "$root"/data/water/PARA_LIG.TXT "$root"/data/water/PARA_WAT.TXT .
# The settings the shipped tables were calibrated for: D 4, cutoff -4, radius 1, N 3.
"$root/build-example/tarnu" receptor.pdb ligand.pdb both 4 -4 1 3

echo "tarnu wrote, in $work:"
ls -l grid.txt tarnu.pdb tarnu.log
echo "== tarnu.log (first lines) =="
head -n 5 tarnu.log
echo "== against the crystal waters of 1hpv =="
"$root/build-example/qv-waters" found ligand.pdb waters.pdb tarnu.pdb
