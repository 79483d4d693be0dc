#!/usr/bin/env bash
# Rebuilds the shipped parameter tables from ../shared/data with the command
# the README documents and compares them byte for byte with data/water/.
#   tools/check-pmf-tables.sh TARNU_PMF
# Exit 77 (skipped) when ../shared/data is absent.
set -euo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
cd "$(dirname "$0")/.."
if [ ! -d ../shared/data/water/train-proteins ]; then
  echo "skipped: ../shared/data/water is absent"
  exit 77
fi
out="$(mktemp -d "${TMPDIR:-/tmp}/pmf-tables.XXXXXX")"
trap 'rm -rf "$out"' EXIT
"$program" --proteins ../shared/data/water/train-proteins \
  --complexes ../shared/data/water/train-complexes \
  --index ../shared/data/water/train-complexes-index.tsv --ligand-scale 1 --ligand-window 4 \
  --ligand-whole-range --out "$out" 2>/dev/null
for table in PARA_PRO.TXT PARA_LIG.TXT PARA_WAT.TXT; do
  cmp "$out/$table" "data/water/$table"
done
echo "the three tables rebuild byte for byte"
