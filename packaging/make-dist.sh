#!/usr/bin/env bash
# Makes what a Windows user downloads, from a built Velmora.exe:
#   OUT_DIR/Velmora-VERSION-installation.exe   the installer (NSIS)
#   OUT_DIR/Velmora-VERSION-portable.zip       the program, unpacked anywhere
# Both carry the same French read-me, Velmora's licence and the third-party
# licences, as Windows text (Windows-1252, CRLF). Two runs on the same commit
# give the same bytes.
#
#   packaging/make-dist.sh VELMORA_EXE VERSION STAGE_DIR OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exe="${1:?usage: make-dist.sh VELMORA_EXE VERSION STAGE_DIR OUT_DIR}"
version="${2:?}"
stage="${3:?}"
out="${4:?}"
mkdir -p "${out}" && out="$(cd "${out}" && pwd)"

for tool in makensis zip; do
  command -v "${tool}" >/dev/null || { echo "make-dist: ${tool} not found (scripts/setup.sh installs it)" >&2; exit 1; }
done

licences=(libjpeg-turbo.txt libjpeg-turbo-IJG.txt libjpeg-turbo-SIMD.txt mingw-w64.txt winpthreads.txt)

# UTF-8 with LF in the sources, Windows-1252 with CRLF as shipped: a letter
# with no place in Windows-1252 stops the build rather than ship as "?".
windows_text() { iconv -f UTF-8 -t WINDOWS-1252 "$1" | sed 's/\r*$/\r/'; }

rm -rf "${stage}"
mkdir -p "${stage}/Velmora/Licences" "${out}"
cp "${exe}" "${stage}/Velmora/Velmora.exe"
sed "s/@VERSION@/${version}/" "${here}/LISEZMOI.txt" >"${stage}/LISEZMOI.utf8"
windows_text "${stage}/LISEZMOI.utf8" >"${stage}/Velmora/LISEZMOI.txt"
# Velmora's own licence: the French reading copy, then the English text that
# is the licence.
cat "${here}/LICENCE.txt" "${here}/../LICENSE" >"${stage}/LICENCE.utf8"
windows_text "${stage}/LICENCE.utf8" >"${stage}/Velmora/LICENCE.txt"
# The installer's licence page reads UTF-8 with its byte order mark.
{ printf '\xef\xbb\xbf'; sed 's/\r*$/\r/' "${stage}/LICENCE.utf8"; } >"${stage}/LICENCE-page.txt"
for licence in "${licences[@]}"; do
  windows_text "${here}/licences/${licence}" >"${stage}/Velmora/Licences/${licence}"
done
chmod 644 "${stage}/Velmora/Velmora.exe" "${stage}/Velmora/LISEZMOI.txt" "${stage}/Velmora/LICENCE.txt" "${stage}/Velmora/Licences/"*

# Only this version's files in OUT_DIR, for whoever takes them all from there.
rm -f "${out}"/Velmora-*-installation.exe "${out}"/Velmora-*-portable.zip
installer="${out}/Velmora-${version}-installation.exe"
zip="${out}/Velmora-${version}-portable.zip"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="${version}" -DSTAGE="${stage}/Velmora" \
  -DLICENCE_PAGE="${stage}/LICENCE-page.txt" -DICON="${here}/../shell/res/velmora.ico" -DOUTFILE="${installer}" "${here}/velmora.nsi"

# The files' dates in the zip are those of the commit, in UTC: the same for
# every clone, and a date a user recognises.
stamp="$(git -C "${here}" log -1 --format=%ct 2>/dev/null || echo 946684800)"
rm -f "${zip}"
# The entries carry only their names, sizes and dates (-X: no owners, no
# access times), in the order given.
files=(Velmora/Velmora.exe Velmora/LISEZMOI.txt Velmora/LICENCE.txt "${licences[@]/#/Velmora/Licences/}")
(cd "${stage}" && touch -d "@${stamp}" "${files[@]}" && TZ=UTC zip -q -X -D "${zip}" "${files[@]}")
echo "make-dist: ${installer} ($(stat -c %s "${installer}") bytes)"
echo "make-dist: ${zip} ($(stat -c %s "${zip}") bytes)"

# The winget manifests of this installer, in their own folder.
rm -rf "${out}/winget"
bash "${here}/winget.sh" "${version}" "${installer}" "${out}/winget"
