#!/usr/bin/env bash
# Proves that the Windows programs are reproducible: two clones of the same
# commit, in folders of different names and lengths, built each in its own
# build folder, give byte-identical Velmora.exe, jpeg2bmp.exe,
# listpictures.exe, installer, portable zip and winget manifests.
#
#   tests/harness/reproducible.sh [COMMIT]    (HEAD by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
commit="$(git -C "$root" rev-parse "${1:-HEAD}")"
work="$(mktemp -d /tmp/velmora-repro.XXXXXX)"
trap 'rm -rf "$work"' EXIT

programs=(shell/Velmora.exe tools/jpeg2bmp.exe tools/listpictures.exe)
for clone in "$work/a" "$work/second-clone-with-a-longer-name"; do
  git clone -q --no-checkout "$root" "$clone"
  git -C "$clone" checkout -q "$commit"
  cmake --preset win32 -S "$clone" >/dev/null
  cmake --build "$clone/build/win32" --target Velmora jpeg2bmp listpictures dist >/dev/null
done

# The installer, the zip and the winget manifests, whatever the version.
while IFS= read -r file; do programs+=("dist/${file#./}"); done < <(cd "$work/a/build/win32/dist" && find . -type f | sort)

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
