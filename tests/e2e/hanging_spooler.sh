# A print spooler that hangs: while qzm waits for it, the terminal is served (a resize is drawn at
# once), a signal that ends qzm ends the spooler too, with all it started, and so does a hang-up, at
# once. A Ctrl+C typed meanwhile is kept for the next answer, which it breaks at once: the keys typed
# before it go.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/typing.sh"

# It hangs until the file "release" is in the folder it runs in.
cat > "$work/bin/lp" <<LP
#!/bin/sh
cat > /dev/null
sleep 120 &
echo "\$\$ \$!" > "\$PWD/spooler.new" && mv "\$PWD/spooler.new" "\$PWD/spooler"
until [ -e "\$PWD/release" ]; do sleep 0.05; done
kill \$!
LP

# The prepared answers of one race, with yes to the hard copy.
printf ' Saratoga\r\nAug. 1\r\n1\r\n4\r\nSecretariat\r\nn\r\nn\r\n4\r\n46.0\r\n70.1\r\n2\r\n1.5\r\nn\r\ny\r\n n\r\ny\r\nn\r\nn\r\n' > "$work/answers"
ended() { [ ! -d "/proc/$1" ] || grep -q '^[0-9]* (.*) Z' "/proc/$1/stat"; }
expect_spooler_ended() {
    for process in $(cat "$run/spooler"); do
        wait_until ended "$process" || fail "process $process of the spooler outlived qzm"
    done
}
resize() { tmux_ resize-window -t "$pane" -x "$1" -y "$2"; }
request="Enlarge to 80x23; keys are ignored"

start_qzm 80 25 "cat $work/answers |"
wait_until test -s "$run/spooler" || fail "the spooler did not start"
kill -s TERM "$qzm_pid"
expect_exit 143
expect_terminal_restored
expect_spooler_ended

start_qzm 80 25 "cat $work/answers |"
wait_until test -s "$run/spooler" || fail "the spooler did not start"
resize 40 10
expect_row 1 "{d/d}$(printf '%s' "$request" | cut -c 1-40)"
resize 80 25
expect_text_row 1 "╔══════════════════════════════════════════════════════════════════════════════╗"
kill -s INT "$qzm_pid"
expect_exit 130
expect_terminal_restored
expect_spooler_ended

# A hang-up: the input has ended, and the run ends at once, not when the spooler's time is up, with
# the answers that wait in the pipe left unused.
start_qzm 80 25 "cat $work/answers |"
wait_until test -s "$run/spooler" || fail "the spooler did not start"
kill -s HUP "$qzm_pid"
expect_exit 1
expect_terminal_restored
expect_spooler_ended
expect_stderr "qzm: input ended"

# Typed during the wait: the answer to the next question, then Ctrl+C, which breaks that next question
# right after its prompt, the answer typed before it gone.
start_qzm
open_card
type_race_of_secretariat
answer "Do you want to print a hard copy of these results (y/n)?" y
wait_until test -s "$run/spooler" || fail "the spooler did not start"
typed n
keys Enter C-c
: > "$run/release"
expect_text "Hit any key to return to system"
text_shows "Do you want to save a file with these results (y/n)? *Break*" ||
    fail "the break is not right after the prompt"
! text_shows "Do you want to handicap another race on today's card" || fail "the keys typed before Ctrl+C were taken"
keys q
expect_exit 1
expect_terminal_restored
expect_spooler_ended
