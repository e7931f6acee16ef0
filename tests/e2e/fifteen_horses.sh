# A race of fifteen horses, the most that can be rated, each Not Qualified on form, and the results
# table of all fifteen; in panes of 80x25, 80x24 and 80x23.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/typing.sh"

fifteen_horses() {
    start_qzm
    open_card
    type_fifteen_horses
    expect_text "HORSE 15               0   0     0       0      NQ"
    answer "Do you want to print a hard copy of these results (y/n)?" n
    answer "Do you want to save a file with these results (y/n)?" n
    answer "Do you want to handicap another race on today's card (y/n)?" n
    expect_exit 0
    expect_terminal_restored
}
in_each_window fifteen_horses
