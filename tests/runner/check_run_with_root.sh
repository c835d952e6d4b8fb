#!/usr/bin/env bash
# Checks the runner every test goes through: its verdicts and the session it gives a test.
#   check_run_with_root.sh RUNNER
set -u
runner=$1
failures=0

expect_status() {
  local name=$1 want=$2
  shift 2
  "$runner" "$@" >/dev/null 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $name: exit status $got, expected $want"
    failures=$((failures + 1))
  fi
}

# expect_output NAME WANT [VAR=value...] -- COMMAND...: the variables are the caller's environment.
expect_output() {
  local name=$1 want=$2
  shift 2
  local callers=()
  while [ "$1" != "--" ]; do callers+=("$1"); shift; done
  shift
  local got
  got=$(env "${callers[@]}" "$runner" "$@" 2>&1)
  if [ "$got" != "$want" ]; then
    printf 'FAIL: %s:\n  got:      %s\n  expected: %s\n' "$name" "$got" "$want"
    failures=$((failures + 1))
  fi
}

# Verdicts: a skip that failed nothing shows as skipped (77); a failure stays a failure.
expect_status "pass" 0 sh -c 'echo "PASS   : T::f()"'
expect_status "skip" 77 sh -c 'echo "PASS   : T::f()"; echo "SKIP   : T::g() no disk here"'
expect_status "skip and fail" 1 sh -c 'echo "SKIP   : T::g() no disk"; echo "FAIL!  : T::h()"; exit 1'
expect_status "crash" 134 sh -c 'kill -ABRT $$'
expect_status "skip named in a message only" 0 sh -c 'echo "QDEBUG : SKIP   : quoted"'

# The session: a bus of its own that starts no services, whatever the caller's desktop has.
list_services="dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus"
list_services+=" /org/freedesktop/DBus org.freedesktop.DBus.ListActivatableNames"
if command -v dbus-send >/dev/null && command -v dbus-daemon >/dev/null; then
  expect_output "own bus with no services" "array [ org.freedesktop.DBus ]" -- \
    sh -c "$list_services | tr -s ' \n' ' ' | sed 's/ *\$//; s/^ *//'"
  expect_output "the caller's bus is not used" "own" \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/desktop-bus -- sh -c 'case "$DBUS_SESSION_BUS_ADDRESS" in *"$XDG_RUNTIME_DIR"/*) echo own ;; *) echo "$DBUS_SESSION_BUS_ADDRESS" ;; esac'
fi
expect_output "no desktop compositor or session manager" "" \
  WAYLAND_DISPLAY=wayland-0 SESSION_MANAGER=local/desk:@/tmp/.ICE-unix/1 -- sh -c 'printf "%s%s" "${WAYLAND_DISPLAY:-}" "${SESSION_MANAGER:-}"'

[ "$failures" -eq 0 ] && echo "All runner checks passed"
exit $((failures > 0))
