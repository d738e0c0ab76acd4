# Sourced by the scripts that take screenshots under Wine.
#   fresh_user <dev/wine> <prefix> <dpi>
#       starts the prefix's wineserver and makes its user a new one at that DPI: no launcher.ini,
#       nothing in the default install folder. They are removed from the Linux side: Wine's
#       "rmdir /s" says it succeeded and leaves the folder as it was.
fresh_user() {
  local wine=$1 prefix=$2 dpi=$3
  "$wine" --prefix "$prefix" --start
  "$wine" --prefix "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  rm -rf "$prefix"/drive_c/users/*/AppData/Local/Orvane "$prefix"/drive_c/users/*/Games/Orvane
}
