# A signal from another process while an answer is being typed: qzm ends by it, as it would have
# without qzm's handlers, and the terminal is as it was. SIGHUP is the terminal hanging up: the
# input has ended. SIGTSTP stops qzm with the terminal given back; SIGCONT takes it again and draws
# the whole screen.
. "$(dirname "$0")/lib.sh"

prompt="{*/0}                   {14/0}Track where today's race is being run?"
typing_an_answer() {
    start_qzm
    expect_screen "$here/screens/title.screen"
    keys x
    expect_screen "$here/screens/frame.screen"
    typed "Bel"
    expect_row 5 "$prompt Bel"
}
# The answer typed on to "Belmont", then broken by Ctrl+C; a key ends the run.
break_belmont() {
    expect_row 5 "$prompt Belmont"
    keys C-c
    expect_text_row 6 "Hit any key to return to system"
    keys Enter
    expect_exit 1
    expect_terminal_restored
}

# name and number: a termination, an interrupt, a quit, an abort and the crashes (a bad address, a
# bus error, an arithmetic fault, an illegal instruction, a trap, a bad system call)
for signal in TERM:15 INT:2 QUIT:3 ABRT:6 SEGV:11 BUS:7 FPE:8 ILL:4 TRAP:5 SYS:31; do
    typing_an_answer
    kill -s "${signal%:*}" "$qzm_pid"
    expect_exit $((128 + ${signal#*:}))
    expect_terminal_restored
done

typing_an_answer
kill -s HUP "$qzm_pid"
expect_exit 1
expect_terminal_restored
expect_stderr "qzm: input ended"

# A real hang-up: the terminal goes away under qzm.
typing_an_answer
tmux_ kill-pane -t "$pane"
expect_exit 1
expect_stderr "qzm: input ended"

typing_an_answer
kill -s TSTP "$qzm_pid"
wait_until [ "$(pane_flag alternate_on)" = 0 ] || fail "the alternate screen is still on while stopped"
wait_until text_row_is 1 "the shell before qzm" || fail "the user's screen is not back while stopped"
[ "$(pane_flag cursor_flag) $(pane_flag wrap_flag)" = "1 1" ] || fail "cursor or autowrap not given back"
stty -a < "$(pane_flag pane_tty)" | diff "$run/before" - || fail "the terminal settings are not given back while stopped"
kill -s CONT "$qzm_pid"
expect_row 5 "$prompt Bel"
expect_cursor_at 62 5
typed "mont"
break_belmont

# Keys typed while qzm is stopped, by Ctrl+Z's signal (the terminal given back) or by SIGSTOP (the
# terminal left in qzm's modes), wait for it: they are the next keys of the answer when it goes on.
stopped() { grep -q '^[0-9]* (.*) T' "/proc/$qzm_pid/stat"; }
for signal in TSTP STOP; do
    typing_an_answer
    kill -s "$signal" "$qzm_pid"
    wait_until stopped || fail "qzm is not stopped by SIG$signal"
    typed "mont"
    tmux_ display-message -p "the keys have gone out" >/dev/null
    kill -s CONT "$qzm_pid"
    break_belmont
done
