#!/usr/bin/env bash
# Runs the 1hpv example into build-example/1hpv and renders its picture with
# PyMOL (Debian's pymol, headless) to docs/1hpv-sites.png: the inhibitor
# (yellow), the pocket (grey), the crystal waters within 4 A of the
# inhibitor (red) and tarnu's sites within 4 A of it (blue).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! command -v pymol >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends pymol
fi
work="$root/build-example/1hpv"
TARNU_EXAMPLE_DIR="$work" bash "$root/tools/run-example.sh"
cd "$work"
# Debian's pymol runs on Debian's Python, whatever python3 comes first on PATH.
PATH=/usr/bin:$PATH pymol -cq "$root/tools/example/render_1hpv.py" -- "$root/docs/1hpv-sites.png"
echo "wrote $root/docs/1hpv-sites.png"
