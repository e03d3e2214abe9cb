#!/usr/bin/env bash
# Proves that the Windows programs are reproducible: two clones of the same
# commit, in folders of different names and lengths, built each in its own
# build folder, give byte-identical Velmora.exe and its symbols, jpeg2bmp.exe,
# listpictures.exe, and all of dist/ (installer, portable zip, symbols
# archive, winget manifests), unsigned and signed with the same certificate.
#
#   tests/release/reproducible.sh [COMMIT]    (HEAD by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
commit="$(git -C "$root" rev-parse "${1:-HEAD}")"
work="$(mktemp -d /tmp/velmora-repro.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# A release signed with the same certificate, without a time-stamping
# server, is the same too.
bash "$root/tests/release/throwaway-cert.sh" "$work/cert"
export VELMORA_SIGN_PASSWORD
VELMORA_SIGN_PASSWORD="$(cat "$work/cert/password")"

programs=(shell/Velmora.exe shell/Velmora.exe.debug tools/jpeg2bmp.exe tools/listpictures.exe)
for clone in "$work/a" "$work/second-clone-with-a-longer-name"; do
  git clone -q --no-checkout "$root" "$clone"
  git -C "$clone" checkout -q "$commit"
  cmake --preset win32 -S "$clone" >/dev/null
  cmake --build "$clone/build/win32" --target Velmora jpeg2bmp listpictures dist >/dev/null
  VELMORA_SIGN_PKCS12="$work/cert/signer.p12" bash "$clone/packaging/make-dist.sh" "$clone/build/win32/shell/Velmora.exe" \
    "$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$clone/CMakeLists.txt")" \
    "$clone/build/win32/signed-stage" "$clone/build/win32/signed" >/dev/null
done

# What dist/ holds, whatever the version, and the same signed.
while read -r file; do programs+=("${file#"$work/a/build/win32/"}"); done \
  < <(find "$work/a/build/win32/dist" "$work/a/build/win32/signed" -type f | sort)

status=0
for program in "${programs[@]}"; do
  if cmp -s "$work/a/build/win32/$program" "$work/second-clone-with-a-longer-name/build/win32/$program"; then
    echo "reproducible: $program ($(stat -c %s "$work/a/build/win32/$program") bytes, sha256 $(sha256sum <"$work/a/build/win32/$program" | cut -c1-16)...)"
  else
    echo "reproducible: $program differs between the two clones" >&2
    cmp -l "$work/a/build/win32/$program" "$work/second-clone-with-a-longer-name/build/win32/$program" | head -5 >&2 || true
    status=1
  fi
done
exit "$status"
