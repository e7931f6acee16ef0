# Ctrl+L draws the whole screen anew over what another program wrote on the terminal: at a key wait,
# at an answer half typed, at every question and in a pause. The dialogue never sees it: a key wait
# goes on, the answer is as typed, a pause runs its time, and the record, the results file and the
# hard copy are those of the same card typed without it. In panes of 80x25 and 80x23.
. "$(dirname "$0")/lib.sh"

. "$(dirname "$0")/typing.sh"

prompt="{*/0}                   {14/0}Track where today's race is being run?"
# With Ctrl+L on: text written on the pane's terminal by someone else on row ROW, then Ctrl+L.
scribbled_and_redrawn() {
    [ "$ctrl_l" = on ] || return 0
    printf '\033[%s;30HSCRIBBLED' "$1" > "$(pane_flag pane_tty)"
    expect_text SCRIBBLED
    keys C-l
    wait_until eval '! text_shows SCRIBBLED' || fail "Ctrl+L did not draw the screen anew"
}
# Each question and key wait is scribbled over and redrawn before it is answered.
answer() { expect_text "$1"; scribbled_and_redrawn 12; expect_text "$1"; typed "$2"; keys Enter; }
key_after() { expect_text "$1"; scribbled_and_redrawn 22; expect_text "$1"; keys x; }

# The typical race, in a pane of 80 x window_rows, recorded.
card() {
    rm -f "$work/printed"
    start_qzm 80 "$window_rows" "" --record=card.answers
    expect_screen "$here/screens/title.screen"
    scribbled_and_redrawn 10
    sleep 0.3
    expect_screen "$here/screens/title.screen"
    keys x
    expect_screen "$here/screens/frame.screen"
    typed "Sara"
    scribbled_and_redrawn 5
    expect_row 5 "$prompt Sara"
    expect_cursor_at 63 5
    typed "toga"
    keys Enter
    answer "Today's date?" "Aug. 1"
    type_first_horse_form
    type_past_race_of_19
    # The points come two seconds after their label: Ctrl+L in between does not end the pause.
    expect_text "Ability Points for SEA BISCUIT for that race ="
    scribbled_and_redrawn 22
    text_shows "for that race = 19" && fail "Ctrl+L ended the pause"
    expect_text "Ability Points for SEA BISCUIT for that race = 19"
    type_typical_race_after_first_rating
    answer "Do you want to handicap another race on today's card (y/n)?" n
    expect_exit 0
    expect_terminal_restored
    cp "$work/printed" "$run/printed"
}

ctrl_l=off
card
reference=$run
ctrl_l=on
for window_rows in 25 23; do
    card
    for file in card.answers race5.qzm printed; do
        cmp "$reference/$file" "$run/$file" || fail "$file is not as without Ctrl+L"
    done
    end_run
    wait_until test -e "$run/output.done" || fail "the output of qzm was not all kept"
    "$QZM_ROWS_WITHIN" "$window_rows" "$run/output" || fail "qzm wrote beyond the pane of 80x$window_rows"
done
