#!/usr/bin/env bash
# Runs one test with a data root, home folders and an X server of its own, removed afterwards.
# Tests run side by side; on a shared display one would take another's focus and clipboard.
root=$(mktemp -d "${TMPDIR:-/tmp}/zorvue-test.XXXXXX")
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  chmod -R u+w "$root" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT
export ZORVU_DATA_ROOT="$root/data"
export HOME="$root/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$root/runtime"
# The web engine refuses its sandbox as root, as in CI containers.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"

# A display number drawn at random from a wide range: the lowest free one, which the server would
# pick itself, is often that of a server another test is just closing, whose clean-up can remove
# the new server's socket. The server writes the number once it accepts clients.
start_xvfb() {
  local display=$((1000 + RANDOM))
  : >"$root/display"
  Xvfb ":$display" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$root/display" 2>"$root/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$root/display" ] && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  return 1
}
if command -v Xvfb >/dev/null; then
  for _ in 1 2 3 4 5 6 7 8; do
    start_xvfb && break
  done
  if [ -z "$xvfb_pid" ]; then
    echo "run_with_root.sh: Xvfb did not start" >&2
    cat "$root/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$root/display")"
  unset XAUTHORITY
fi
"$@"
