# While the window is too small for the screen the dialogue stands still: keys typed then are
# dropped, a pause does not run out, and once the screen shows again the dialogue goes on where it
# was, the answer as it stood. (The short sleeps give qzm the time to take or drop a key, or to let
# a pause run out, where nothing on the screen shows it.)
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/typing.sh"

resize() { tmux_ resize-window -t "$pane" -x "$1" -y "$2"; }
notice="{d/d}Enlarge to 80x23; keys are ignored"
prompt="{*/0}                   {14/0}Track where today's race is being run?"

small_window() {
    # Started too small: a key then does not dismiss the title screen that was never seen.
    start_qzm 40 10
    expect_row 1 "$notice"
    typed x
    sleep 0.5
    resize 80 "$window_rows"
    expect_screen "$here/screens/title.screen"
    keys x
    expect_screen "$here/screens/frame.screen"

    # An answer half typed: what is typed while the window is small does not reach it.
    typed "Bel"
    expect_row 5 "$prompt Bel"
    resize 80 22
    expect_row 1 "$notice"
    typed "mont"
    keys Enter
    sleep 0.5
    resize 80 "$window_rows"
    expect_row 5 "$prompt Bel"
    expect_cursor_at 62 5
    typed "mont"
    keys Enter
    expect_text "Today's date?"

    # A pause stands still too: the ability points come only after the window is large again.
    answer "Today's date?" "Aug. 1"
    type_first_horse_form
    answer "Length of race for which Ability Speed is being computed?" 4
    answer "Time after 4 furlongs (in seconds and fifths)?" 46.0
    answer "Time at end of race (in seconds and fifths)?" 70.1
    answer "Lengths behind leader after 4 furlongs?" 2
    expect_text "Lengths behind leader at end of race?"
    typed 1.5
    keys Enter
    resize 80 22
    expect_row 1 "$notice"
    sleep 3
    resize 80 "$window_rows"
    expect_text "Ability Points for SEA BISCUIT for that race ="
    text_shows "for that race = 19" && fail "the pause ran out while the screen could not be seen"
    expect_text "Ability Points for SEA BISCUIT for that race = 19"
}
in_each_window small_window
