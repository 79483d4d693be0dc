#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
need=()
# The Python module and its tests: pybind11, the interpreter's headers, NumPy,
# pytest, and RDKit (SD and SMILES files written by a peer for the reading tests);
# xgboost for training the model of mode "learned" (tools/train_site_model.py).
for pkg in g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev snakemake \
           python3-dev pybind11-dev python3-pybind11 python3-numpy python3-pytest python3-rdkit python3-xgboost; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
