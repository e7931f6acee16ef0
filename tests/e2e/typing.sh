# Typing as a user would: each answer once its question shows. Sourced after lib.sh.

# An lp of our own, first on PATH, that keeps what it is given in $work/printed.
mkdir "$work/bin"
printf '#!/bin/sh\ncat >> "%s/printed"\n' "$work" > "$work/bin/lp"
chmod +x "$work/bin/lp"
PATH="$work/bin:$PATH"
export PATH

key_after() { expect_text "$1"; keys x; }
distance_question="         Length of race for which Ability Speed is being computed?"
distance_answer() { expect_text_row 13 "$distance_question"; typed "$1"; keys Enter; }

# The opening of a card: the title's key, then the track and the date.
open_card() {
    key_after "Press any key when you are ready to continue..."
    answer "Track where today's race is being run?" "Saratoga"
    answer "Today's date?" "Aug. 1"
}

# Race 5 at 6 furlongs, and the form of its first horse: Sea Biscuit with a Big Win, 4 points.
type_first_horse_form() {
    answer "Race number being handicapped?" 5
    answer "Length of the race being Handicapped?" 4

    answer "Name of Horse?" "Sea Biscuit"
    answer "raced within the past 28 days (y/n)?" y
    answer "surface for today's race (1) dirt or (2) turf?" 1
    answer "last race (1) dirt or (2) turf?" 1
    answer "win its last race (y/n)?" y
    answer "Was the win by more than 3 lengths (y/n)?" y
    answer "call (y/n)?" n
    key_after "Form Points for SEA BISCUIT =  4"
}

# A past race at 6 furlongs worth 19 Ability Points: 46.0 after 4 furlongs, 70.1 at the end, 2 and
# 1.5 lengths behind the leader.
type_past_race_of_19() {
    distance_answer 4
    answer "Time after 4 furlongs (in seconds and fifths)?" 46.0
    answer "Time at end of race (in seconds and fifths)?" 70.1
    answer "Lengths behind leader after 4 furlongs?" 2
    answer "Lengths behind leader at end of race?" 1.5
}

# Horse NAME, Not Qualified on form: it raced within 28 days, on dirt, and did nothing of note.
type_not_qualified() {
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

# Race 5 at 6 furlongs of fifteen horses, the most that can be rated, each Not Qualified on form.
type_fifteen_horses() {
    answer "Race number being handicapped?" 5
    answer "Length of the race being Handicapped?" 4
    for horse in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; do
        type_not_qualified "Horse $horse"
        [ "$horse" = 15 ] && reply=n || reply=y
        answer "Do you want to rate another horse in today's race (y/n)?" "$reply"
    done
}

# Horse NAME passed on by the form questions (no race within 28 days, no allowance horse), rated on
# one past race of 19 points, with high early speed; the key then typed once EARLY-SPEED-TEXT shows.
type_passed_on_horse() {
    answer "Name of Horse?" "$1"
    answer "raced within the past 28 days (y/n)?" n
    answer "allowance horse (y/n)?" n
    type_past_race_of_19
    answer "Do you want to rate another race for this horse (y/n)?" n
    answer "within 2 lengths of the lead at the first" y
    key_after "$2"
}

# Race 7 at 6 furlongs, of one horse: Secretariat, passed on by the form questions; up to the
# question of the hard copy.
type_race_of_secretariat() {
    answer "Race number being handicapped?" 7
    answer "Length of the race being Handicapped?" 4
    type_passed_on_horse Secretariat "Early Speed Points for SECRETARIAT = 6"
    answer "Do you want to rate another horse in today's race (y/n)?" n
}

# The typical race: race 5 at 6 furlongs; a horse with a Big Win rated on two past races (19 and 23
# points) with high early speed, and a horse Not Qualified on form; the hard copy printed and the
# results file race5 saved.
type_typical_race() {
    type_first_horse_form
    type_past_race_of_19
    expect_text "Ability Points for SEA BISCUIT for that race = 19"
    type_typical_race_after_first_rating
}

# The typical race from its first rated race on.
type_typical_race_after_first_rating() {
    answer "Do you want to rate another race for this horse (y/n)?" y
    distance_answer 3
    answer "Time after 4 furlongs (in seconds and fifths)?" 45.4
    answer "Time at end of race (in seconds and fifths)?" 63.2
    answer "Lengths behind leader after 4 furlongs?" 1
    answer "Lengths behind leader at end of race?" 0
    expect_text "Ability Points for SEA BISCUIT for that race = 23"
    answer "Do you want to rate another race for this horse (y/n)?" n
    answer "within 2 lengths of the lead at the first" y
    key_after "Early Speed Points for SEA BISCUIT = 6"
    answer "Do you want to rate another horse in today's race (y/n)?" y

    type_not_qualified Ruffian
    answer "Do you want to rate another horse in today's race (y/n)?" n

    expect_text "RUFFIAN                0   0     0       0      NQ"
    answer "Do you want to print a hard copy of these results (y/n)?" y
    answer "Do you want to save a file with these results (y/n)?" y
    answer "What file name do you want to use (max. 8 characters)?" race5
}
