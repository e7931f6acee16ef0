# The results of every race in a CSV file (--csv): a card typed with names holding commas, double
# quotes and accented letters, read back by Python's csv module, gives the values of its results
# files; replayed twice into one file, the races follow one another under one header, in any locale;
# piped answers and the plain dialogue add theirs; a race that the disk cannot take is told on the
# screen and on standard error and left out whole, and the run goes on with its results file.
# With "spreadsheet" after the TERM value: the same file read by csvkit and by a spreadsheet
# (LibreOffice) where they are installed, else skipped.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/typing.sh"
mode=${3:-}

# Race NUMBER at 6 furlongs, the horses NAME... each passed on by the form questions, one past race
# of 19 points, high early speed; no hard copy; the results file raceNUMBER.
type_race_of() {
    number=$1
    shift
    answer "Race number being handicapped?" "$number"
    answer "Length of the race being Handicapped?" 4
    for name in "$@"; do
        type_passed_on_horse "$name" "Early Speed Points for"
        [ "$name" = "$last" ] && reply=n || reply=y
        answer "Do you want to rate another horse in today's race (y/n)?" "$reply"
    done
    answer "Do you want to print a hard copy of these results (y/n)?" n
    answer "Do you want to save a file with these results (y/n)?" y
    answer "What file name do you want to use (max. 8 characters)?" "race$number"
}

# The card: the typical race 5, then race 7 of three horses.
card=$work/card.answers
start_qzm 80 25 "" "--record $card --csv ../season.csv"
key_after "Press any key when you are ready to continue..."
answer "Track where today's race is being run?" 'Saratoga "Spa"'
answer "Today's date?" '"Aug. 1, 1973"'
type_typical_race
answer "Do you want to handicap another race on today's card (y/n)?" y
last='Café Olé'
type_race_of 7 '"Smith, Jr"' 'O"Brien' 'Café Olé'
answer "Do you want to handicap another race on today's card (y/n)?" n
expect_exit 0
expect_stderr ""
mv "$run/race5.qzm" "$run/race7.qzm" "$work/"
reports="$work/race5.qzm $work/race7.qzm"
LC_ALL=C grep -q "CAF.* OL.*  19   0     6       0       U" "$work/race7.qzm" ||
    fail "race 7 was not typed: $(cat "$work/race7.qzm")"

if [ "$mode" = spreadsheet ]; then
    checked=0
    if command -v csvjson >/dev/null 2>&1; then
        csvjson -I "$work/season.csv" > "$work/season.json" || fail "csvjson cannot read the CSV file"
        python3 "$here/csv_values.py" --csvjson "$work/season.json" 4 $reports || fail "csvkit reads other values"
        checked=1
    fi
    if command -v soffice >/dev/null 2>&1; then
        # Imported as UTF-8 with every column as text, then saved by the spreadsheet as CSV again.
        columns=1/2/2/2/3/2/4/2/5/2/6/2/7/2/8/2/9/2/10/2/11/2
        mkdir "$work/calc" "$work/profile"
        HOME=$work/profile soffice -env:UserInstallation=file://$work/profile --headless \
            --infilter="CSV:44,34,76,1,$columns" --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1" \
            --outdir "$work/calc" "$work/season.csv" > "$work/soffice.log" 2>&1 ||
            fail "soffice cannot convert the CSV file: $(cat "$work/soffice.log")"
        python3 "$here/csv_values.py" "$work/calc/season.csv" 4 $reports || fail "the spreadsheet reads other values"
        checked=1
    fi
    [ "$checked" = 1 ] || { echo "neither csvkit nor LibreOffice is installed"; exit 77; }
    exit 0
fi

python3 "$here/csv_values.py" "$work/season.csv" 4 $reports ||
    fail "the CSV file does not hold the results files' values"
# As a spreadsheet takes it: CR LF after every row, quotes where they must be, UTF-8.
header='Track,Date,Race No.,Distance Code,Distance,Horse,Ability Points 1,Ability Points 2,'
printf '%sEarly Speed Points,Form Points,Form Rating\r\n' "$header" > "$work/header"
head -c "$(wc -c < "$work/header")" "$work/season.csv" | cmp -s - "$work/header" ||
    fail "the CSV file does not start with its header"
[ "$(grep -c "$(printf '\r')\$" "$work/season.csv")" = 6 ] ||
    fail "not six rows ended by CR LF: $(cat -A "$work/season.csv")"
grep -qF '"SARATOGA ""SPA""","Aug. 1, 1973",7,4,6 furlongs,"O""BRIEN",19,,6,0,U' "$work/season.csv" ||
    fail "the quotes are not doubled"
grep -qF "$(printf ',CAF\303\251 OL\303\251,')" "$work/season.csv" || fail "the accented letters are not UTF-8"

# The for loop of the manual: the card replayed twice into one file, once in the C locale; the
# races follow one another under one header, byte for byte as typed.
for replay in 1 2; do
    [ "$replay" = 2 ] && locale=C
    start_qzm 80 25 "" "--answers $card --csv $work/season2.csv"
    expect_exit 0
    expect_stderr ""
done
locale=C.UTF-8
{ cat "$work/season.csv"; tail -n +2 "$work/season.csv"; } | cmp -s - "$work/season2.csv" ||
    fail "two replays do not give the typed races twice under one header: $(cat -A "$work/season2.csv")"

# Piped answers add their race too.
printf ' Belmont\r\nJune 5\r\n1\r\n4\r\nSecretariat\r\nn\r\nn\r\n4\r\n46.0\r\n70.1\r\n2\r\n1.5\r\n' > "$work/piped"
printf 'n\r\ny\r\n n\r\nn\r\nn\r\nn\r\n' >> "$work/piped"
start_qzm 80 25 "cat $work/piped |" "--csv $work/season2.csv"
expect_exit 0
printf 'BELMONT,June 5,1,4,6 furlongs,SECRETARIAT,19,,6,0,U\r\n' > "$work/row"
tail -n 1 "$work/season2.csv" | cmp -s - "$work/row" ||
    fail "the piped race is not the last row: $(tail -n 1 "$work/season2.csv" | cat -A)"

# The plain dialogue adds its race too; one that the disk cannot take (a file of 500 bytes, a limit
# of 512) is told among its lines, and on standard error.
printf '\nBelmont\nJune 5\n1\n4\nSecretariat\nn\nn\n4\n46.0\n70.1\n2\n1.5\nn\ny\n\nn\nn\nn\nn\n' > "$work/plain"
"$qzm" --plain --csv "$work/plain.csv" < "$work/plain" > "$work/plain.out" 2>&1 ||
    fail "the plain dialogue: $(cat "$work/plain.out")"
{ cat "$work/header"; cat "$work/row"; } | cmp -s - "$work/plain.csv" ||
    fail "the plain race is not in the file: $(cat -A "$work/plain.csv")"
head -c 500 /dev/zero | tr '\0' x > "$work/plain.csv"
(ulimit -f 1; exec "$qzm" --plain --csv "$work/plain.csv" < "$work/plain" 2>&1) | cat > "$work/plain.out"
grep -qx "            Results not added to .*: File too large" "$work/plain.out" &&
    grep -qx "qzm: Race 1 of the card (No. 1) was not added to '$work/plain.csv': File too large" "$work/plain.out" ||
    fail "the plain dialogue does not tell the race not added: $(cat "$work/plain.out")"
[ "$(wc -c < "$work/plain.csv")" = 500 ] || fail "the plain race was not taken back out"

# A full disk (a file size limit of 3 KB, 512-byte blocks): the file filled so that race 5 fits and
# race 7 does not. Race 7 is told on the screen, where the replay has been cut to hand the hard
# copy question to the keyboard; its results file is saved all the same; race 5 stays in the file.
race5_rows=$(grep -c ',5,4,' "$work/season.csv")
head -n $((race5_rows + 1)) "$work/season.csv" | tail -n "$race5_rows" > "$work/race5.rows"
python3 -c "
header = open('$work/header', 'rb').read()
room = 3072 - len(header) - len(open('$work/race5.rows', 'rb').read()) - 10
filler = b'FILLER,,1,1,4 1/2 furlongs,X,0,0,0,0,Q\\r\\n'
open('$work/full.csv', 'wb').write(header + filler * (room // len(filler)))
"
cp "$work/full.csv" "$work/full.before"
hard_copy_line=$(grep -nF "(No. 7): Do you want to print a hard copy" "$card" | cut -d: -f1)
head -n "$hard_copy_line" "$card" > "$work/cut.answers"
start_qzm 80 25 "ulimit -f 6;" "--answers $work/cut.answers --csv ../full.csv"
expect_text "            Results not added to ../full.csv: File too large"
answer "Do you want to print a hard copy of these results (y/n)?" n
answer "Do you want to save a file with these results (y/n)?" y
answer "What file name do you want to use (max. 8 characters)?" race7
answer "Do you want to handicap another race on today's card (y/n)?" n
expect_exit 0
expect_stderr "qzm: Race 2 of the card (No. 7) was not added to '../full.csv': File too large"
{ cat "$work/full.before" "$work/race5.rows"; } | cmp -s - "$work/full.csv" ||
    fail "the full file does not end with race 5 whole"
cmp -s "$work/race7.qzm" "$run/race7.qzm" || fail "race 7's results file was not saved as before"
exit 0
