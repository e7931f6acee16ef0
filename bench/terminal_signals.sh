#!/bin/sh
# Two figures of qzm on a terminal, each the median of 5 runs: the time from Ctrl+C to "*Break*" on
# the screen after a paste of 800 KB of answers in tmux (the Ctrl+C reaches qzm only behind the
# paste, which qzm takes at full speed, drawing nothing while more of it waits), and the time from
# SIGTERM to the end of qzm on a pseudo-terminal that has stopped reading.
#   bench/terminal_signals.sh [BUILD-FOLDER]       (default: build, as made by cmake --preset default)
set -e
cd "$(dirname "$0")/.."
. bench/figure.sh
cmake --build "${1:-build}" --target qzm qzm_unread_terminal >/dev/null
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-bench.XXXXXX")
run=0
tmux_() { tmux -S "$work/tmux$run" -f /dev/null "$@"; }  # a server of its own for each run
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# Races of prepared answers, as in piped_answers.sh, with CR line ends as a terminal sends them.
race='1\r4\rSecretariat\rn\rn\r4\r46.0\r70.1\r2\r1.5\rn\ry\r n\rn\rn\r'
printf ' Saratoga\rAug. 1\r' > "$work/paste"
while [ "$(wc -c < "$work/paste")" -lt 800000 ]; do printf "${race}y\r" >> "$work/paste"; done
for run in 1 2 3 4 5; do
    tmux_ new-session -d -x 80 -y 25 "cd '$work' && TERM=xterm-256color '$build/qzm'; sleep 60"
    until tmux_ capture-pane -p | grep -qF "Press any key"; do sleep 0.01; done
    tmux_ send-keys x
    tmux_ load-buffer "$work/paste"
    tmux_ paste-buffer
    sent=$(milliseconds)
    tmux_ send-keys C-c
    # Its line: "*Break*" itself may be cut in two at the end of a row.
    until tmux_ capture-pane -p | grep -qF 'Hit any key to return to system'; do
        sleep 0.01
        [ $(($(milliseconds) - sent)) -lt 120000 ] || { echo "no *Break* within 2 minutes" >&2; exit 1; }
    done
    echo $(($(milliseconds) - sent)) >> "$work/break"
    tmux_ kill-server
done
figure "Ctrl+C to *Break* after a paste of 800 KB" "$(median < "$work/break") ms" "at once: the paste takes what it takes"

for run in 1 2 3 4 5; do
    "$build/tests/e2e/qzm_unread_terminal" "$build/qzm" | sed -n 's/^SIGTERM ended qzm in \([0-9.]*\) ms$/\1/p' >> "$work/term"
done
figure "SIGTERM to exit, terminal not reading" "$(median < "$work/term") ms" "within 1000 ms" \
    "$(within "$(median < "$work/term")" 1 1000)"
