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
# A player call that would wait for libmpv's running core ends the test instead of being refused:
# the window draws on the thread that would wait, so such a call can freeze it.
export ZORVU_STRICT_PLAYER=1
# The web engine refuses its sandbox as root, as in CI containers.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"

# The server picks a free display number itself and writes it once it accepts clients. It must
# not reset when its last client leaves: a test that closes one connection and opens another
# would find it resetting and fail to connect.
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$root/display" 2>"$root/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$root/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$root/display" ]; then
    echo "run_with_root.sh: Xvfb did not start" >&2
    cat "$root/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$root/display")"
  unset XAUTHORITY
fi
"$@"
