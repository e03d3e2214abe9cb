#!/usr/bin/env bash
# Makes what a Windows user downloads, from a built Velmora.exe (stripped,
# its symbols beside it in Velmora.exe.debug):
#   OUT_DIR/Velmora-VERSION-installation.exe   the installer (NSIS)
#   OUT_DIR/Velmora-VERSION-portable.zip       the program, unpacked anywhere
#   OUT_DIR/Velmora-VERSION-symboles.zip       the program's symbols, for
#                                              reading a crash address; not shipped
#   OUT_DIR/winget/                            the installer's winget manifests
# The installer and the zip carry the same French read-me, Velmora's licence
# and the third-party licences, as Windows text (Windows-1252, CRLF). With a
# certificate (packaging/sign.sh), Velmora.exe, the uninstaller and the
# installer are signed. Two runs on the same commit give the same bytes.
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

# The files' dates in the zips are those of the commit, in UTC: the same for
# every clone, and a date a user recognises.
stamp="$(git -C "${here}" log -1 --format=%ct 2>/dev/null || echo 946684800)"

# Writes a zip whose entries carry only their names, sizes and dates (-X: no
# owners, no access times), in the order given, from files under DIR.
#   zip_of ZIP DIR FILE...
zip_of() {
  local zip="$1" dir="$2"
  shift 2
  rm -f "${zip}"
  (cd "${dir}" && touch -d "@${stamp}" "$@" && TZ=UTC zip -q -X -D "${zip}" "$@")
}

# The uninstall data NSIS appends to an uninstaller: its header (flags,
# 0xDEADBEEF, "NullsoftInst") and what follows, but for the last four bytes,
# the CRC of the whole file.
uninstall_data() {
  local at
  at="$(grep -obUaF NullsoftInst "$1" | head -n 1 | cut -d: -f1)"
  [ -n "${at}" ] && tail -c "+$((at - 8 + 1))" "$1" | head -c -4
}

# Only this version's files in OUT_DIR, for whoever takes them all from there.
rm -f "${out}"/Velmora-*-installation.exe "${out}"/Velmora-*-portable.zip "${out}"/Velmora-*-symboles.zip
installer="${out}/Velmora-${version}-installation.exe"
zip="${out}/Velmora-${version}-portable.zip"
symbols="${out}/Velmora-${version}-symboles.zip"

# The signing password is given to sign.sh alone: makensis, zip and the
# others this script starts don't find it in their environment.
sign_password="${VELMORA_SIGN_PASSWORD-}"
unset VELMORA_SIGN_PASSWORD
sign() { VELMORA_SIGN_PASSWORD="${sign_password}" bash "${here}/sign.sh" "$@"; }

sign "${stage}/Velmora/Velmora.exe"

# First the uninstaller, then the installer that writes it out (see velmora.nsi).
nsis=(makensis -V2 -INPUTCHARSET UTF8 -DVERSION="${version}" -DSTAGE="${stage}/Velmora"
  -DLICENCE_PAGE="${stage}/LICENCE-page.txt" -DICON="${here}/../shell/res/velmora.ico")
uninstaller="${stage}/Desinstaller.exe"
"${nsis[@]}" -DUNINSTALLER_PASS="${uninstaller}" -DOUTFILE="${stage}/uninstaller-pass.exe" "${here}/velmora.nsi"
cp "${uninstaller}.unsigned" "${uninstaller}"
sign "${uninstaller}" Desinstaller.exe
"${nsis[@]}" -DUNINSTALLER_FROM_PASS="${uninstaller}" -DOUTFILE="${installer}" "${here}/velmora.nsi"
# The two passes must make the same uninstaller but for its version resource.
if ! cmp -s <(uninstall_data "${uninstaller}.unsigned") <(uninstall_data "${uninstaller}.second-pass"); then
  echo "make-dist: the two passes of velmora.nsi made different uninstallers" >&2
  exit 1
fi
sign "${installer}"

zip_of "${zip}" "${stage}" Velmora/Velmora.exe Velmora/LISEZMOI.txt Velmora/LICENCE.txt "${licences[@]/#/Velmora/Licences/}"

# The symbols, and the SHA-256 of the program they belong to; the program
# also names its symbols file, with its CRC (.gnu_debuglink).
mkdir -p "${stage}/symboles"
cp "${exe}.debug" "${stage}/symboles/Velmora.exe.debug"
(cd "${stage}/Velmora" && sha256sum Velmora.exe) >"${stage}/symboles/Velmora.exe.sha256"
zip_of "${symbols}" "${stage}/symboles" Velmora.exe.debug Velmora.exe.sha256

for made in "${installer}" "${zip}" "${symbols}"; do
  echo "make-dist: ${made} ($(stat -c %s "${made}") bytes)"
done

# The winget manifests of this installer, in their own folder.
rm -rf "${out}/winget"
bash "${here}/winget.sh" "${version}" "${installer}" "${out}/winget"
