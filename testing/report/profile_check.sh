#!/usr/bin/env bash
# The problem report under Wine for a player whose user name holds a letter beyond ASCII: a prefix
# of its own, whose user is "Jürgen" (Wine names the profile folder C:\users\Jürgen after $USER),
# an install folder in that profile whose logs name it in the spellings a Windows machine writes
# (UTF-8 with either slash, the ANSI and OEM code pages console tools print in, the prefix as Wine
# shows it, percent-encoded, JSON-escaped, an administrative share), and `orvane-cli report`. The
# zip, read back with Python's zip reader, must name the folder only as %USERPROFILE%.
#   profile_check.sh <dev/wine> <wine prefix> <orvane-cli.exe> <work folder>
set -euo pipefail
wine=$1 prefix=$2 cli=$3 work=$4
user='Jürgen'
rm -rf "$work" "$prefix" && mkdir -p "$work"
export USER=$user LC_ALL=C.UTF-8  # Wine reads the user name, and the arguments, as UTF-8

cleanup() {  # the prefix is made afresh by every run: its 700 MB need not stay
  "$wine" --prefix "$prefix" --stop
  rm -rf "$prefix" "$prefix.lock"
}
trap cleanup EXIT
"$wine" --prefix "$prefix" --start
"$wine" --prefix "$prefix" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true  # the first program makes the profile
profile="$prefix/drive_c/users/$user"
[ -d "$profile" ] || { echo "Wine made no profile folder for $user"; ls "$prefix/drive_c/users"; exit 1; }

install="$profile/Games/Orvane"
mkdir -p "$install/logs" "$profile/AppData/Local/Orvane"
unix_prefix=$(cd "$prefix" && pwd)
z_prefix="Z:$(printf '%s' "$unix_prefix" | tr / '\\')"
python3 - "$install" "$profile" "$z_prefix" "$unix_prefix" <<'EOF'
import sys
install, profile, z_prefix, unix_prefix = sys.argv[1:5]
utf8 = 'C:\\users\\J\u00fcrgen'
lines = [
    'Orvane launcher build log',
    'Install folder: ' + utf8 + '\\Games\\Orvane',
    '-- Build files have been written to: C:/users/J\u00fcrgen/Games/Orvane/build/out',
    'Z-drive: ' + z_prefix + '\\drive_c\\users\\J\u00fcrgen\\Games\\Orvane',
    'Unix: ' + unix_prefix + '/drive_c/users/J\u00fcrgen/Games',
    'URL: file:///C:/users/J%C3%BCrgen/Games',
    'JSON: {"path":"C:\\\\users\\\\J\\u00fcrgen\\\\Games"}',
    'Share: \\\\localhost\\C$\\users\\J\u00fcrgen\\Games',
]
text = '\r\n'.join(lines).encode('utf-8')
text += b'\r\nANSI: C:\\users\\J' + 'ü'.encode('cp1252') + b'rgen\\Games\r\nOEM: C:\\users\\J' + 'ü'.encode('cp437') + b'rgen\\Games\r\n'
open(install + '/Orvane-build.log', 'wb').write(text)
open(install + '/Orvane-install.ini', 'wb').write(('version=1.1.0\r\nlauncher=' + utf8 + '\\Apps\\Orvane.exe\r\n').encode('utf-8'))
open(install + '/logs/rf2-20250101-100000-1.log', 'wb').write(('Session in ' + utf8 + '\\Games\\Orvane\r\n').encode('utf-8'))
open(profile + '/AppData/Local/Orvane/launcher.ini', 'wb').write(('install=' + utf8 + '\\Games\\Orvane\r\nlicense=1\r\n').encode('utf-8'))
EOF

"$wine" --prefix "$prefix" "$cli" report --install "C:\\users\\$user\\Games\\Orvane" "C:\\users\\$user\\report.zip" \
  >"$work/report.log" 2>&1 || { cat "$work/report.log"; echo "0 passed, 1 failed"; exit 1; }
cat "$work/report.log"

status=0
python3 - "$profile/report.zip" <<'EOF' || status=1
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
assert archive.testzip() is None
names = archive.namelist()
expected = ['Orvane-build.log', 'launcher.ini', 'Orvane-install.ini', 'logs/rf2-20250101-100000-1.log', 'steps.txt', 'system.txt']
assert names == expected, names
shown = [b'J\xc3\xbcrgen', b'J\xfcrgen', b'J\x81rgen', b'J%C3%BCrgen', b'J\\u00fcrgen', b'drive_c']
failed = False
for name in names:
    data = archive.read(name)
    for spelling in shown:
        if spelling in data:
            print(f'{name} names the profile folder as {spelling!r}:\n{data.decode("utf-8", "replace")}')
            failed = True
    if name != 'steps.txt' and b'%USERPROFILE%' not in data:
        print(f'{name} holds no %USERPROFILE%')
        failed = True
build_log = archive.read('Orvane-build.log').decode('utf-8', 'replace')
print(build_log)
assert build_log.count('%USERPROFILE%') == 9, build_log.count('%USERPROFILE%')
sys.exit(1 if failed else 0)
EOF
[ "$status" -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$status"
