#!/usr/bin/env bash
# Makes the release a Windows user downloads, in dist/ at the top of the
# repository: the installer and the portable zip, named with the version,
# the program's symbols (kept by the maintainer, not shipped), the winget
# manifests, and the SHA-256 sums. The same commit gives the same bytes on
# any machine set up by scripts/setup.sh.
#
#   scripts/package.sh        (as root on a fresh machine: it sets it up first)
#
# Signed when given a certificate (docs/release.md):
#   VELMORA_SIGN_PKCS12=FILE.p12 VELMORA_SIGN_PASSWORD=... [VELMORA_SIGN_TIMESTAMP_URL=URL] scripts/package.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [ "$(id -u)" -eq 0 ]; then
  bash scripts/setup.sh
fi
# The signing password is kept out of the build's environment: the
# programs are built without it, and only the packaging step, whose
# make-dist.sh hands it to packaging/sign.sh alone, is given it.
sign_password="${VELMORA_SIGN_PASSWORD-}"
unset VELMORA_SIGN_PASSWORD
cmake --preset win32 >/dev/null
cmake --build --preset win32
# Made again each time: the build can't tell that the certificate changed.
rm -rf build/win32/dist
VELMORA_SIGN_PASSWORD="${sign_password}" cmake --build --preset win32 --target dist

rm -rf dist
cp -r build/win32/dist dist
sums="$(cd dist && find . -type f | sed 's|^\./||' | LC_ALL=C sort | xargs sha256sum --)"
printf '%s\n' "${sums}" >dist/SHA256SUMS
if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
  echo "package: the working tree has changes: this is not the release of a commit" >&2
fi
if [ -n "${VELMORA_SIGN_PKCS12:-}" ]; then
  echo "package: signed with the certificate in ${VELMORA_SIGN_PKCS12}${VELMORA_SIGN_TIMESTAMP_URL:+, time-stamped by ${VELMORA_SIGN_TIMESTAMP_URL}}"
else
  echo "package: not signed (no VELMORA_SIGN_PKCS12): Windows will name no publisher" >&2
fi
echo "package: Velmora from $(git rev-parse --short HEAD 2>/dev/null || echo 'no commit') in ${root}/dist:"
cat dist/SHA256SUMS
