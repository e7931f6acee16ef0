# The typical race of a card, typed as a user would: race 5 at 6 furlongs; a horse with a Big Win rated
# on two past races (19 and 23 points) with high early speed, and a horse Not Qualified on form; then
# the hard copy through lp and the results file, both byte for byte as expected. In panes of 80x25,
# 80x24 and 80x23.
. "$(dirname "$0")/lib.sh"

. "$(dirname "$0")/typing.sh"

typical_race() {
    rm -f "$work/printed"
    start_qzm
    open_card
    type_typical_race
    answer "Do you want to handicap another race on today's card (y/n)?" n
    expect_exit 0
    expect_terminal_restored

    cmp "$here/typical_race.qzm" "$run/race5.qzm" || fail "the results file is not the expected report"
    cmp "$here/typical_race.qzm" "$work/printed" || fail "the printer did not get the expected report"
}
in_each_window typical_race
