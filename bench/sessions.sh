#!/bin/sh
# The bytes of whole scripted sessions as qzm's terminal backend draws them, next to a curses program
# drawing the same screens, where curses is installed.
#   bench/sessions.sh [BUILD-FOLDER]       (default: build, as made by cmake --preset default)
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target qzm_replay_bench qzm_session_bytes_bench >/dev/null
curses=""
if cmake --build "$build" --target qzm_curses_replay_bench >/dev/null 2>&1; then
    curses="$build/bench/qzm_curses_replay_bench"
fi
"$build/bench/qzm_session_bytes_bench" "$build/bench/qzm_replay_bench" $curses
