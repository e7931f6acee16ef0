# A print spooler that hangs: while qzm waits for it, the terminal is served (a resize is drawn at
# once), and a signal that ends qzm ends the spooler too, with all it started.
. "$(dirname "$0")/lib.sh"

mkdir "$work/bin"
cat > "$work/bin/lp" <<LP
#!/bin/sh
cat > /dev/null
sleep 120 &
echo "\$\$ \$!" > "\$PWD/spooler.new" && mv "\$PWD/spooler.new" "\$PWD/spooler"
wait
LP
chmod +x "$work/bin/lp"
PATH="$work/bin:$PATH"
export PATH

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
