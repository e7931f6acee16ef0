# A race of fifteen horses, the most that can be rated, each Not Qualified on form, and the results
# table of all fifteen; in panes of 80x25, 80x24 and 80x23.
. "$(dirname "$0")/lib.sh"

. "$(dirname "$0")/typing.sh"

not_qualified() {
    answer "Name of Horse?" "$1"
    answer "raced within the past 28 days (y/n)?" y
    answer "surface for today's race (1) dirt or (2) turf?" 1
    answer "last race (1) dirt or (2) turf?" 1
    answer "win its last race (y/n)?" n
    answer "make a gain of 5" n
    answer "finish second in its last race (y/n)?" n
    answer "two calls of its last race (y/n)?" n
    answer "keep within 6 lengths" n
    answer "point in its last race (y/n)?" n
    answer "make a gain of 3" n
    key_after "just isn't qualified on form, and"
}

fifteen_horses() {
    start_qzm
    open_card
    answer "Race number being handicapped?" 5
    answer "Length of the race being Handicapped?" 4
    for horse in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
        not_qualified "Horse $horse"
        [ "$horse" = 15 ] && last=n || last=y
        answer "Do you want to rate another horse in today's race (y/n)?" "$last"
    done
    expect_text "HORSE 15               0   0     0       0      NQ"
    answer "Do you want to print a hard copy of these results (y/n)?" n
    answer "Do you want to save a file with these results (y/n)?" n
    answer "Do you want to handicap another race on today's card (y/n)?" n
    expect_exit 0
    expect_terminal_restored
}
in_each_window fifteen_horses
