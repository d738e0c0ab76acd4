#!/usr/bin/env bash
# The HTTPS server of the tests whose suites are named Https*, run as a ctest fixture outside the
# test programs (a Windows test under Wine cannot start a Linux program and wait for it):
# openssl s_server on 127.0.0.1 with a certificate made for this test run, trusted by nothing.
#   https_server.sh start DIR   makes DIR/cert.pem, starts the server in DIR/www, writes DIR/port
#   https_server.sh stop DIR    ends the server
# The server (-HTTP) answers GET /NAME with the file DIR/www/NAME sent as it is, so a test writes
# the whole response (status line, headers and body) into that file before asking for it.
set -euo pipefail
command=${1:?start or stop}
dir=${2:?folder}

stop_server() {
  [ -f "$dir/pid" ] || return 0
  kill "$(cat "$dir/pid")" 2>/dev/null || true
  rm -f "$dir/pid" "$dir/port"
}

case $command in
  start)
    stop_server
    rm -rf "$dir"
    mkdir -p "$dir/www"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" \
      -addext "subjectAltName=IP:127.0.0.1" -keyout "$dir/key.pem" -out "$dir/cert.pem" >/dev/null 2>&1
    # The log exists before the server's shell starts, so the wait below never reads a file that
    # is not there yet (which under set -e ends this script).
    : >"$dir/server.log"
    # Port 0: the system picks a free one, and the server prints it.
    (cd "$dir/www" && exec openssl s_server -accept 127.0.0.1:0 -cert ../cert.pem -key ../key.pem -HTTP) \
      </dev/null >"$dir/server.log" 2>&1 &
    echo $! >"$dir/pid"
    port=
    for _ in $(seq 100); do
      port=$(sed -n 's/^ACCEPT 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$dir/server.log")
      [ -n "$port" ] && break
      sleep 0.1
    done
    if [ -z "$port" ]; then
      echo "https_server.sh: openssl s_server did not start:" >&2
      cat "$dir/server.log" >&2
      stop_server
      exit 1
    fi
    echo "$port" >"$dir/port"
    ;;
  stop)
    stop_server
    ;;
  *)
    echo "usage: https_server.sh start|stop DIR" >&2
    exit 2
    ;;
esac
