#!/usr/bin/env bash
# Rebuilds the model of tarnu's mode "learned", data/water/site-model.txt,
# byte for byte from the 400 training complexes of ../shared/data/water:
#
#   bash tools/rebuild_site_model.sh [BUILD_DIR] [--cv]
#
# BUILD_DIR (default build-rel) is a Release build of this tree; the script
# builds tarnu-features there, splits the complexes into receptor, ligand and
# waters, writes the feature tables with the tables in data/water, and trains
# with Debian's python3-xgboost (one thread, fixed seed). --cv also reports a
# 5-fold cross-validation by complex.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
cv=()
[ "${2:-}" = "--cv" ] && cv=(--cv 5 --tarnu-features "$build/tarnu-features" --work "$build/site-model/cv")
data=../shared/data/water
work=$build/site-model
cmake --build "$build" -j2 --target tarnu-features
/usr/bin/python3 tools/split_train_complexes.py "$data/train-complexes" \
    "$data/train-complexes-index.tsv" "$work/split" >/dev/null
ls "$work/split" | sed -n 's/_ligand\.pdb$//p' | LC_ALL=C sort >"$work/ids.txt"
"$build/tarnu-features" table --tables data/water --set "$work/split" --ids "$work/ids.txt" \
    --out "$work/features" >/dev/null 2>&1
/usr/bin/python3 tools/train_site_model.py --features "$work/features" --set "$work/split" \
    --ids "$work/ids.txt" --out data/water/site-model.txt "${cv[@]}"
sha256sum data/water/site-model.txt
