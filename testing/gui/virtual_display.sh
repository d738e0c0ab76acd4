# Sourced by the scripts that run the Windows launcher under Wine: a virtual display of its own.
#   start_virtual_display <folder> <width>x<height>x<depth>
#       starts Xvfb on a display number the server picks (so several can run at once), keeps its
#       log and number in <folder>, and exports DISPLAY
#   stop_virtual_display
#       ends it (call it from the script's EXIT trap)
#   start_virtual_display_in_temporary_folder <width>x<height>x<depth>
#       the same in a new temporary folder, set as $work; the script's EXIT trap ends the display
#       and removes the folder
virtual_display_pid=

start_virtual_display() {
  local folder=$1 screen=$2
  exec 3>"$folder/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$folder/xvfb.log" 2>&1 &
  virtual_display_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$folder/display")"
}

stop_virtual_display() {
  [ -n "$virtual_display_pid" ] && kill "$virtual_display_pid" 2>/dev/null || true
}

start_virtual_display_in_temporary_folder() {
  work=$(mktemp -d)
  trap 'stop_virtual_display; rm -rf "$work"' EXIT
  start_virtual_display "$work" "$1"
}
