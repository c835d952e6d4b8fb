#!/usr/bin/env bash
# Runs one test with a data root, home folders, an X server and a session bus of its own, removed
# afterwards. Tests run side by side; on a shared display one would take another's focus and
# clipboard, and on a desktop's bus they would reach its file manager and notifications.
# A test that skipped anything and failed nothing exits with 77, which CTest shows as skipped.
root=$(mktemp -d "${TMPDIR:-/tmp}/zorvue-test.XXXXXX")
xvfb_pid=
bus_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null && wait "$bus_pid" 2>/dev/null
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
# Nothing of the desktop the tests were started from: its compositor and session manager.
unset WAYLAND_DISPLAY SESSION_MANAGER

# The bus starts no services, so a call to the file manager or the notifications fails at once
# instead of starting the desktop's own. Without dbus-daemon the address names a bus that is not
# there: an unset one would have libdbus start a bus for the X display (dbus-x11).
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
if command -v dbus-daemon >/dev/null; then
  cat >"$root/bus.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>$DBUS_SESSION_BUS_ADDRESS</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$root/bus.conf" --nofork --print-address=3 \
    3>"$root/bus-address" 2>"$root/bus.log" &
  bus_pid=$!
  for _ in $(seq 200); do
    [ -s "$root/bus-address" ] && break
    kill -0 "$bus_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$root/bus-address" ]; then
    echo "run_with_root.sh: dbus-daemon did not start" >&2
    cat "$root/bus.log" >&2
    exit 1
  fi
fi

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
"$@" 2>&1 | tee "$root/output"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] && grep -q '^SKIP   : ' "$root/output" && exit 77
exit "$status"
