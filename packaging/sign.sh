#!/usr/bin/env bash
# Signs a Windows program in place with Authenticode (SHA-256) when a
# certificate is given, and does nothing otherwise:
#   VELMORA_SIGN_PKCS12         the PKCS#12 file (.p12, .pfx): the key and its certificates
#   VELMORA_SIGN_PASSWORD       its password, if it has one
#   VELMORA_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamping server, if any
# Without a time-stamping server the signing time is the commit's, so that
# the same commit signed with the same certificate gives the same bytes
# (an RSA signature of the same content is the same).
#
#   packaging/sign.sh PROGRAM.exe [NAME]   (NAME: what to call it in messages,
#                                          for a program under a temporary name)
set -euo pipefail
program="${1:?usage: sign.sh PROGRAM.exe [NAME]}"
name="${2:-${program##*/}}"
# The password stays with this script: osslsigncode reads it from a pipe,
# and nothing this script starts finds it in its environment.
password="${VELMORA_SIGN_PASSWORD:-}"
unset VELMORA_SIGN_PASSWORD
[ -n "${VELMORA_SIGN_PKCS12:-}" ] || exit 0
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

[ -r "${VELMORA_SIGN_PKCS12}" ] || { echo "sign: cannot read ${VELMORA_SIGN_PKCS12}" >&2; exit 1; }
command -v osslsigncode >/dev/null || { echo "sign: osslsigncode not found (scripts/setup.sh installs it)" >&2; exit 1; }

when=()
if [ -n "${VELMORA_SIGN_TIMESTAMP_URL:-}" ]; then
  when=(-ts "${VELMORA_SIGN_TIMESTAMP_URL}")
else
  when=(-time "$(git -C "${here}" log -1 --format=%ct 2>/dev/null || echo 946684800)")
fi

# The password goes through a pipe, never on a command line that ps shows.
signed="${program}.signed"
if ! osslsigncode sign -pkcs12 "${VELMORA_SIGN_PKCS12}" -readpass <(printf '%s' "${password}") \
  -h sha256 -n Velmora -i https://velmora.example/ "${when[@]}" -in "${program}" -out "${signed}" >"${signed}.log" 2>&1; then
  cat "${signed}.log" >&2
  rm -f "${signed}" "${signed}.log"
  echo "sign: ${name} not signed" >&2
  exit 1
fi
rm -f "${signed}.log"
mv "${signed}" "${program}"
echo "sign: ${name} signed"
