#!/usr/bin/env bash
# Makes a throwaway self-signed code-signing certificate for the tests of a
# signed release: DIR/signer.p12 (key and certificate, password in
# DIR/password) and DIR/signer.pem (the certificate, to verify with). Never
# a real release's: its key lives a day and only in DIR.
#
#   tests/release/throwaway-cert.sh DIR
set -euo pipefail
dir="${1:?usage: throwaway-cert.sh DIR}"
mkdir -p "${dir}"
(
  umask 077
  openssl rand -hex 16 >"${dir}/password"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "${dir}/signer.key" -out "${dir}/signer.pem" -days 1 \
    -subj "/CN=Quillon (essai)/O=Quillon/C=FR" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
  openssl pkcs12 -export -inkey "${dir}/signer.key" -in "${dir}/signer.pem" -name Quillon \
    -out "${dir}/signer.p12" -passout "file:${dir}/password"
  rm -f "${dir}/signer.key"
)
