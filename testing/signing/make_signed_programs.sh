#!/usr/bin/env bash
# Signs copies of a Windows program with certificates made on the spot, for the tests of the
# launcher's signature check under Wine: usage make_signed_programs.sh PROGRAM OUTPUT_FOLDER.
#   other_signer.exe     signed by "Orvane Test Signer": refused by the signer rule
#   microsoft_named.exe  signed by a self-made "Microsoft Corporation": only a chain check (which
#                        Windows does and Wine does not) refuses it
# The certificates are self-signed and made for code signing; their keys are thrown away.
set -euo pipefail
program=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

sign() {
  local subject=$1 name=$2
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "$subject" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$work/$name.key" -out "$work/$name.crt" 2>/dev/null
  rm -f "$out/$name.exe"
  osslsigncode sign -certs "$work/$name.crt" -key "$work/$name.key" -n "Orvane signature test" \
    -in "$program" -out "$out/$name.exe" >/dev/null
}

sign "/CN=Orvane Test Signer/O=Orvane tests" other_signer
sign "/CN=Microsoft Corporation/O=Microsoft Corporation/L=Redmond/ST=Washington/C=US" microsoft_named
