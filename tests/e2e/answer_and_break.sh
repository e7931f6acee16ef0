# A typed answer echoes and is edited in place; Ctrl+C breaks the run, which ends after one key
# with status 1 and the terminal as it was; in panes of 80x25, 80x24 and 80x23.
. "$(dirname "$0")/lib.sh"

prompt="{*/0}                   {14/0}Track where today's race is being run?"

answer_and_break() {
    start_qzm
    expect_screen "$here/screens/title.screen"
    keys C-c  # at a key wait, with nothing typed before it, an ordinary key
    expect_screen "$here/screens/frame.screen"

    typed "Belmont"
    expect_row 5 "$prompt Belmont"
    expect_cursor_at 66 5

    # Esc erases the answer; the screen is awaited before the next key, so that the Esc is not taken
    # for the start of a sequence.
    keys Escape
    expect_row 5 "$prompt"
    expect_cursor_at 59 5
    typed "Saratoga"
    keys Home
    typed "X"
    keys Insert
    expect_cursor_at 60 5
    typed "Y"
    keys End Left
    typed "Z"
    expect_row 5 "$prompt XYaratogZ"
    keys C-Left
    typed "W"
    expect_row 5 "$prompt WYaratogZ"

    keys C-c
    expect_row 5 "$prompt WYaratogZ*Break*"
    expect_text_row 6 "Hit any key to return to system"
    cursor_hidden || fail "the cursor shows after the break"
    keys q
    expect_exit 1
    expect_terminal_restored
    expect_stderr ""
}
in_each_window answer_and_break
