#!/usr/bin/env bash
# Makes the release a Windows user downloads, in dist/ at the top of the
# repository: the installer and the portable zip, named with the version,
# and their SHA-256 sums. The same commit gives the same bytes on any machine
# set up by scripts/setup.sh.
#
#   scripts/package.sh        (as root on a fresh machine: it sets it up first)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [ "$(id -u)" -eq 0 ]; then
  bash scripts/setup.sh
fi
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target dist

rm -rf dist
cp -r build/win32/dist dist
(cd dist && sha256sum -- * >SHA256SUMS)
if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
  echo "package: the working tree has changes: this is not the release of a commit" >&2
fi
echo "package: Velmora from $(git rev-parse --short HEAD 2>/dev/null || echo 'no commit') in ${root}/dist:"
cat dist/SHA256SUMS
