#!/bin/sh
# Runs a test command inside a private D-Bus session with an unlocked Secret Service (gnome-keyring), in a home
# folder of its own, so no test touches the user's keyring: dbus-run-session -- keyring-session.sh COMMAND...
set -eu
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A new login keyring, unlocked with a throw-away password; the daemon serves the secrets interface on this bus.
eval "$(printf 'essai' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
# The daemon ends with the session bus, when dbus-run-session returns.
set +e
TAVRELO_KEYRING_SESSION=1 "$@"
exit $?
