# A past-performance file rated unattended: qzm --pp FILE --csv FILE </dev/null rates every race, and
# the record of that run replays to the same CSV file; a file that is not of the layout is refused
# with one line naming its line and field, status 2, and nothing written.
# No tmux needed.
set -u
qzm=$1
card=$2
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-pp.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
"$card" 3 6 5 > card.drf || fail "no card generated"

"$qzm" --pp card.drf --csv data.csv --record data.answers </dev/null >/dev/null 2>err
status=$?
[ "$status" = 0 ] || fail "the unattended run ended with status $status: $(cat err)"
[ ! -s err ] || fail "the unattended run said: $(cat err)"
[ "$(wc -l < data.csv)" = 19 ] || fail "not a header and 18 horses: $(cat data.csv)"
grep -q '^# from paceline 1: ' data.answers || fail "the record names no fields"

"$qzm" --answers data.answers --csv replayed.csv </dev/null >/dev/null 2>err
status=$?
[ "$status" = 0 ] || fail "the replay ended with status $status: $(cat err)"
cmp -s data.csv replayed.csv || fail "the replay's CSV differs: $(diff data.csv replayed.csv)"

# A judgement corrected in the record, as the manual walks through it: the first horse has not run
# for six weeks and, in claiming races only, is no stakes horse by the rule (rated U); its answer
# changed to y, with a y under it for the workouts question that the yes brings, it is rated Q, and
# no other row changes.
sed '1s/,20261211,/,20261120,/' card.drf > idle.drf
"$qzm" --pp idle.drf --csv idle.csv --record idle.answers </dev/null >/dev/null 2>err || fail "idle: $(cat err)"
grep -q '^AQU,01/03/2027,1,[^,]*,[^,]*,HORSE 1-1,.*,U.$' idle.csv || fail "HORSE 1-1 not rated U: $(cat idle.csv)"
awk '/HORSE 1-1\): Is HORSE 1-1 a stakes horse/ { stakes = 1 }
     stakes && /^n$/ { print "y"; print "y"; stakes = 0; next }
     { print }' idle.answers > corrected.answers
"$qzm" --answers corrected.answers --csv corrected.csv </dev/null >/dev/null 2>err || fail "corrected: $(cat err)"
[ "$(diff idle.csv corrected.csv | grep -c '^[<>]')" = 2 ] || fail "not one row changed: $(diff idle.csv corrected.csv)"
grep -q '^AQU,01/03/2027,1,[^,]*,[^,]*,HORSE 1-1,.*,Q.$' corrected.csv || fail "not rated Q: $(cat corrected.csv)"

"$qzm" --pp card.drf --race 2 --csv race2.csv </dev/null >/dev/null 2>err || fail "race 2: $(cat err)"
[ "$(cut -d, -f3 race2.csv | sort -u | tr '\n' ' ')" = "2 Race No. " ] || fail "not race 2 alone: $(cat race2.csv)"

# Files that are not of the layout, each refused before anything is opened.
head -c 5000 card.drf > truncated.drf
sed '2s/$/,/' card.drf > extra_field.drf
printf '\001\002\000\377binary\n' > binary.drf
sed '3s/^"AQU",20270103,1,/"AQU",20270103,one,/' card.drf > not_a_number.drf
for bad in truncated extra_field binary not_a_number; do
    out=$("$qzm" --pp $bad.drf --csv $bad.csv --record $bad.answers </dev/null 2>err)
    status=$?
    [ "$status" = 2 ] || fail "$bad: status $status, not 2"
    [ -z "$out" ] || fail "$bad: wrote on standard output"
    [ "$(wc -l < err)" = 1 ] || fail "$bad: not one line: $(cat err)"
    grep -q "^qzm: $bad.drf: line [0-9]" err || fail "$bad: no line named: $(cat err)"
    [ ! -e $bad.csv ] && [ ! -e $bad.answers ] || fail "$bad: a file was written"
done
grep -q "field 3 " err || fail "the race number not named: $(cat err)"

# The past-performance file is neither the CSV file nor the record.
cp card.drf kept.drf
"$qzm" --pp card.drf --csv card.drf </dev/null >/dev/null 2>err
[ $? = 2 ] && cmp -s card.drf kept.drf || fail "the file was taken for the CSV file: $(cat err)"
"$qzm" --pp card.drf --record card.drf </dev/null >/dev/null 2>err
[ $? = 2 ] && cmp -s card.drf kept.drf || fail "the file was taken for the record: $(cat err)"
echo ok
