#!/usr/bin/env bash
# Both platforms' verifiers on the same key and the same files: the native orvane-cli makes a
# release key and signs a package, each case below changes the package or the signature, and the
# native orvane-cli-fixtures (libcrypto) and the Windows one under Wine (CNG) verify every case with
# that key (ORVANE_TEST_RELEASE_KEY). Both must give the expected exit code and the same words.
# Then the other way round: a key made and a package signed under Wine, verified natively.
#   signatures_across_builds.sh <dev/wine> <wine prefix> <native build folder> <Windows build folder> <work folder>
# Exits 77 (skipped) when the native build has no orvane-cli yet: dev/test builds it first.
set -euo pipefail
wine=$1 prefix=$2 native=$3 windows=$4 work=$5
if [ ! -x "$native/orvane-cli" ] || [ ! -x "$native/orvane-cli-fixtures" ]; then
  echo "skipped: no native orvane-cli in $native (build the native preset first)"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work"
failed=0 passed=0
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
native_cli() { "$native/orvane-cli" "$@"; }
wine_cli() { "$wine" --prefix "$prefix" "$windows/$1.exe" "${@:2}" </dev/null; }

native_cli release keygen "$work/key" >/dev/null
native_cli release keygen "$work/other-key" >/dev/null
key=$(head -n 1 "$work/key/release-key.public")
head -c 100000 /dev/urandom >"$work/Orvane.zip"
native_cli release sign --key "$work/key/release-key.private" "$work/Orvane.zip" >/dev/null
signature=$(head -n 1 "$work/Orvane.zip.sig")
r=${signature:0:64} s=${signature:64:64}
order=ffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551

# The signature's line with one hexadecimal digit changed in its lowest bit.
flip_digit() {  # flip_digit LINE POSITION
  local digit=${1:$2:1}
  printf '%s%x%s' "${1:0:$2}" $((0x$digit ^ 1)) "${1:$(($2 + 1))}"
}

# make_case NAME LINE: a folder with the package and LINE (and a line end) as its signature.
make_case() {
  mkdir -p "$work/cases/$1"
  cp "$work/Orvane.zip" "$work/cases/$1/Orvane.zip"
  printf '%s\n' "$2" >"$work/cases/$1/Orvane.zip.sig"
}
make_case valid "$signature"
make_case package-bit-flipped "$signature"
printf '\x01' | dd of="$work/cases/package-bit-flipped/Orvane.zip" bs=1 seek=4321 conv=notrunc status=none
make_case r-bit-flipped "$(flip_digit "$signature" 40)"
make_case s-bit-flipped "$(flip_digit "$signature" 100)"
mkdir -p "$work/cases/other-key"
cp "$work/Orvane.zip" "$work/cases/other-key/Orvane.zip"
native_cli release sign --key "$work/other-key/release-key.private" "$work/cases/other-key/Orvane.zip" >/dev/null
make_case too-short "${signature:1}"
make_case too-long "${signature}0"
make_case not-hexadecimal "${signature:0:70}g${signature:71}"
make_case empty ""
: >"$work/cases/empty/Orvane.zip.sig"
make_case r-zero "$(printf '%064d' 0)$s"
make_case s-zero "$r$(printf '%064d' 0)"
make_case r-the-order "$order$s"
make_case s-past-the-order "$r$(printf 'f%.0s' $(seq 64))"

for folder in "$work"/cases/*/; do
  name=$(basename "$folder")
  expected=1
  [ "$name" = valid ] && expected=0
  # Both run in the case's folder with the same relative name, so that they print the same words.
  native_status=0 wine_status=0
  native_words=$(cd "$folder" && ORVANE_TEST_RELEASE_KEY=$key "$native/orvane-cli-fixtures" release verify Orvane.zip 2>&1) ||
    native_status=$?
  wine_words=$(cd "$folder" && ORVANE_TEST_RELEASE_KEY=$key wine_cli orvane-cli-fixtures release verify Orvane.zip 2>&1 |
    tr -d '\r') || wine_status=$?
  if [ "$native_status" != "$expected" ] || [ "$wine_status" != "$expected" ]; then
    fail "$name: exit code natively $native_status, under Wine $wine_status, expected $expected ($native_words / $wine_words)"
  elif [ "$native_words" != "$wine_words" ]; then
    fail "$name: natively \"$native_words\", under Wine \"$wine_words\""
  else
    passed=$((passed + 1))
  fi
done

# The other way round: a key and a signature made by CNG, verified by libcrypto and by CNG.
mkdir -p "$work/from-windows"
cp "$work/Orvane.zip" "$work/from-windows/Orvane.zip"
(cd "$work/from-windows" && wine_cli orvane-cli release keygen key >/dev/null &&
  wine_cli orvane-cli release sign --key 'key\release-key.private' Orvane.zip >/dev/null) ||
  fail "keygen or sign under Wine failed"
windows_key=$(head -n 1 "$work/from-windows/key/release-key.public" 2>/dev/null | tr -d '\r' || true)
if (cd "$work/from-windows" && ORVANE_TEST_RELEASE_KEY=$windows_key "$native/orvane-cli-fixtures" release verify Orvane.zip >/dev/null 2>&1); then
  passed=$((passed + 1))
else
  fail "the native verify refused what sign wrote under Wine"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
