#!/usr/bin/env bash
# Signs a release with a throwaway self-signed certificate, as
# scripts/package.sh signs one with a real certificate, and checks it with
# osslsigncode: the installer, the zip's program and the uninstaller carry a
# valid SHA-256 signature by that signer, and the signed program still
# passes the hardening and version checks. Running it and installing it
# under Wine is the end-to-end scenario signed_release.
#
#   tests/release/signed_test.sh OBJDUMP VELMORA_EXE VERSION MAKER YEAR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
objdump="${1:?usage: signed_test.sh OBJDUMP VELMORA_EXE VERSION MAKER YEAR}"
exe="${2:?}" version="${3:?}" maker="${4:?}" year="${5:?}"
work="$(mktemp -d)"
trap 'rm -rf "${work}"' EXIT
failed=0
fail() { echo "signed: $*" >&2; failed=1; }

bash "${here}/throwaway-cert.sh" "${work}/cert"
# The programs make-dist.sh starts, each noting whether it finds the
# password in its environment before it does its work.
mkdir -p "${work}/spies"
for tool in makensis zip osslsigncode; do
  real="$(command -v "${tool}")"
  printf '#!/bin/sh\n[ -z "${VELMORA_SIGN_PASSWORD+set}" ] || echo %s >>"%s"\nexec "%s" "$@"\n' \
    "${tool}" "${work}/spies/saw-password" "${real}" >"${work}/spies/${tool}"
  chmod +x "${work}/spies/${tool}"
done
PATH="${work}/spies:${PATH}" VELMORA_SIGN_PKCS12="${work}/cert/signer.p12" VELMORA_SIGN_PASSWORD="$(cat "${work}/cert/password")" \
  bash "${here}/../../packaging/make-dist.sh" "${exe}" "${version}" "${work}/stage" "${work}/dist" >"${work}/make-dist.log" 2>&1 ||
  { cat "${work}/make-dist.log" >&2; fail "make-dist failed"; exit 1; }
# The password is never shown, and no program but the signing script has
# it in its environment.
! grep -qF "$(cat "${work}/cert/password")" "${work}/make-dist.log" || fail "make-dist showed the password"
[ ! -s "${work}/spies/saw-password" ] ||
  fail "the password was in the environment of: $(sort -u "${work}/spies/saw-password" | tr '\n' ' ')"

unzip -q "${work}/dist/Velmora-${version}-portable.zip" -d "${work}/zip"
program="${work}/zip/Velmora/Velmora.exe"
for signed in "${work}/dist/Velmora-${version}-installation.exe" "${program}" "${work}/stage/Desinstaller.exe"; do
  name="${signed##*/}"
  if ! osslsigncode verify -CAfile "${work}/cert/signer.pem" -in "${signed}" >"${work}/verify.log" 2>&1; then
    cat "${work}/verify.log" >&2
    fail "${name}: no valid signature"
    continue
  fi
  grep -q 'Subject: /CN=Quillon (essai)/O=Quillon/C=FR' "${work}/verify.log" || fail "${name}: signed by someone else"
  grep -q 'Message digest algorithm: SHA256' "${work}/verify.log" || fail "${name}: not a SHA-256 signature"
  grep -q 'Number of verified signatures: 1' "${work}/verify.log" || fail "${name}: not one signature"
done
bash "${here}/pe_hardening_test.sh" "${objdump}" "${program}" "${exe}.debug" || failed=1
cmake -DPROGRAM="${program}" -DVERSION="${version}" -DMAKER="${maker}" -DYEAR="${year}" \
  -P "${here}/version_test.cmake" || failed=1
[ "${failed}" -eq 0 ] && echo "signed: the installer, Velmora.exe and the uninstaller verify, signed by CN=Quillon (essai)"
exit "${failed}"
