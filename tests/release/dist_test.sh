#!/usr/bin/env bash
# Checks what a Windows user downloads, as made by the build: the zip holds
# the program that was built and the read-me and licences, all as Windows
# text (Windows-1252, CRLF) that Notepad shows right; the read-me names the
# version and carries the statement libjpeg's licence asks of the binaries.
#
#   tests/release/dist_test.sh DIST_DIR VERSION VELMORA_EXE
set -euo pipefail
dist="${1:?}" version="${2:?}" exe="${3:?}"
zip="${dist}/Velmora-${version}-portable.zip"
installer="${dist}/Velmora-${version}-installation.exe"
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
failed=0
fail() { echo "dist: $*" >&2; failed=1; }

[ "$(head -c 2 "${installer}")" = MZ ] || fail "the installer isn't a Windows program"

want="Velmora/Velmora.exe
Velmora/LISEZMOI.txt
Velmora/LICENCE.txt
Velmora/Licences/libjpeg-turbo.txt
Velmora/Licences/libjpeg-turbo-IJG.txt
Velmora/Licences/libjpeg-turbo-SIMD.txt
Velmora/Licences/mingw-w64.txt
Velmora/Licences/winpthreads.txt"
got="$(unzip -Z1 "${zip}")"
[ "${got}" = "${want}" ] || fail "the zip holds [${got}]"
unzip -q "${zip}" -d "${work}"
cmp -s "${work}/Velmora/Velmora.exe" "${exe}" || fail "the zip's Velmora.exe isn't the one built"

for text in "${work}"/Velmora/LISEZMOI.txt "${work}"/Velmora/LICENCE.txt "${work}"/Velmora/Licences/*.txt; do
  name="${text#"${work}/"}"
  [ -s "${text}" ] || { fail "${name} is empty"; continue; }
  # Every line ends in CR LF.
  [ "$(tr -cd '\n' <"${text}" | wc -c)" = "$(grep -c $'\r$' "${text}")" ] || fail "${name}: a line without CR LF"
  # Windows-1252 bytes, not UTF-8: any accented letter makes it invalid UTF-8.
  if LC_ALL=C grep -q $'[\x80-\xff]' "${text}" && iconv -f UTF-8 -t UTF-8 "${text}" >/dev/null 2>&1; then
    fail "${name} is UTF-8"
  fi
done
readme="${work}/Velmora/LISEZMOI.txt"
grep -q "^Velmora ${version}"$'\r$' "${readme}" || fail "the read-me doesn't name version ${version}"
# "Démarrer", as Windows-1252.
grep -q $'D\xe9marrer' "${readme}" || fail "the read-me's accents aren't Windows-1252"
tr -d '\r' <"${readme}" | tr '\n' ' ' | grep -q 'based in part on the work of the Independent JPEG Group' ||
  fail "the read-me lacks the Independent JPEG Group statement"

# The symbols: the file the zip's program names, with its CRC (.gnu_debuglink),
# and the SHA-256 of that program.
symbols="${dist}/Velmora-${version}-symboles.zip"
[ "$(unzip -Z1 "${symbols}" | tr '\n' ' ')" = "Velmora.exe.debug Velmora.exe.sha256 " ] || fail "the symbols zip holds [$(unzip -Z1 "${symbols}")]"
mkdir "${work}/symboles"
unzip -q "${symbols}" -d "${work}/symboles"
(cd "${work}/Velmora" && sha256sum -c --quiet "${work}/symboles/Velmora.exe.sha256") || fail "the symbols are not those of the zip's program"
# The link's last four bytes are the CRC, as gzip's trailer holds it.
read -r size offset < <(i686-w64-mingw32-objdump -h "${work}/Velmora/Velmora.exe" | awk '$2 == ".gnu_debuglink" { print $3, $6 }')
link="$(tail -c "+$((16#${offset:-0} + 16#${size:-0} - 3))" "${work}/Velmora/Velmora.exe" | head -c 4 | od -An -tx1 | tr -d ' \n')"
crc="$(gzip -c <"${work}/symboles/Velmora.exe.debug" | tail -c 8 | head -c 4 | od -An -tx1 | tr -d ' \n')"
[ "${link}" = "${crc}" ] || fail "the program's debug link (${link}) isn't the CRC of its symbols (${crc})"
[ -z "$(i686-w64-mingw32-nm "${work}/Velmora/Velmora.exe" 2>/dev/null)" ] || fail "the zip's program carries symbols"

[ "${failed}" -eq 0 ] && echo "dist: ${zip##*/}, ${installer##*/} and ${symbols##*/} as shipped"
exit "${failed}"
