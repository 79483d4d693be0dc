#!/usr/bin/env bash
# Runs the batch workflow locally on three small generated complexes (the
# bundled example, moved), checks the gathered table, then removes one
# complex's results and checks that a second run redoes that one alone.
# Usage: tools/check-workflow.sh path/to/tarnu
set -euo pipefail
cd "$(dirname "$0")/.."
tarnu=$(realpath "$1")
work=$(mktemp -d /tmp/qv-workflow-XXXXXX)
trap 'rm -rf "$work"' EXIT

printf 'id\treceptor\tligand\n' > "$work/complexes.tsv"
for i in 1 2 3; do
  # Each complex: the example translated by i A along x.
  for part in protein ligand; do
    awk -v dx="$i" 'NR <= 2 { print; next } { printf "%s %.5f %.5f %.5f\n", $1, $2 + dx, $3, $4 }' \
      "example/$part.xyz" > "$work/c$i-$part.xyz"
  done
  printf 'c%d\tc%d-protein.xyz\tc%d-ligand.xyz\n' "$i" "$i" "$i" >> "$work/complexes.tsv"
done

run() {
  snakemake -s workflow/Snakefile -j 2 --quiet --directory "$work" \
    --config complexes="$work/complexes.tsv" tables="$PWD/example" tarnu="$tarnu" out=out "$@"
}
run > "$work/first.txt" 2>&1 || { cat "$work/first.txt"; exit 1; }

sites="$work/out/sites.tsv"
head -n 1 "$sites" | grep -qx $'id\tsite\tx\ty\tz\tvalue' || { echo "bad header"; exit 1; }
for i in 1 2 3; do
  want=$(wc -l < "$work/out/runs/c$i/tarnu.log")
  got=$(awk -F'\t' -v id="c$i" '$1 == id' "$sites" | wc -l)
  [ "$want" -gt 0 ] && [ "$want" -eq "$got" ] || { echo "c$i: $got rows for $want sites"; exit 1; }
done
# The same ligand moved by 1 A moves every site by 1 A: c2's first site is
# c1's first site plus one along x.
awk -F'\t' '$2 == 1 { x[$1] = $3 } END { d = x["c2"] - x["c1"]; exit !(d > 0.999 && d < 1.001) }' \
  "$sites" || { echo "sites do not follow the ligand"; exit 1; }

# Resume, as after an interruption before c2 and the table were finished:
# only c2 and the table are made again.
before=$(stat -c %Y.%N "$work/out/runs/c1/tarnu.log")
rm "$work/out/runs/c2/tarnu.log" "$sites"
sleep 1
run > "$work/second.txt" 2>&1 || { cat "$work/second.txt"; exit 1; }
[ "$(stat -c %Y.%N "$work/out/runs/c1/tarnu.log")" = "$before" ] || { echo "c1 was redone"; exit 1; }
[ -s "$work/out/runs/c2/tarnu.log" ] || { echo "c2 was not redone"; exit 1; }
echo "workflow: 3 complexes, $(($(wc -l < "$sites") - 1)) sites gathered, resume redid one complex"
