#!/usr/bin/env bash
# Runs one test with a data root and home folders of its own, removed afterwards.
root=$(mktemp -d "${TMPDIR:-/tmp}/zorvue-test.XXXXXX")
trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
export ZORVU_DATA_ROOT="$root/data"
export HOME="$root/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$root/runtime"
# The web engine refuses its sandbox as root, as in CI containers.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 0700 "$XDG_RUNTIME_DIR"
"$@"
