# The command line by the GNU conventions: --help (or -h) and --version alone answer on standard
# output with status 0; any other argument, or one of them with another, gets one line on standard
# error and status 2, as does an answer file that cannot be used; an answer that cannot be written
# is status 1 with a line on standard error.
# No tmux needed.
set -u
qzm=$1
version=$2
fail() { echo "FAIL: $*"; exit 1; }

for help in --help -h; do
    out=$("$qzm" $help) || fail "$help ended with status $?"
    echo "$out" | grep -q "^Usage: qzm" || fail "$help does not give the usage: $out"
done
# The help points to the rules of the answers, where the manual page and the README have them.
manual=$(dirname "$0")/../../doc/qzm.1
readme=$(dirname "$0")/../../README.md
echo "$out" | grep -q '"Typing the answers" in qzm(1) and in the README' || fail "--help does not point to the answers"
grep -qx '.SS Typing the answers' "$manual" || fail "the manual page has no section Typing the answers"
grep -qx '### Typing the answers' "$readme" || fail "the README has no section Typing the answers"
out=$("$qzm" --version) || fail "--version ended with status $?"
[ "$out" = "qzm $version" ] || fail "--version says: $out"

# Misuse: one line on standard error, nothing on standard output, status 2.
for arguments in "--race 5" "--version --bogus" "--help --version" "--help extra" "-x" "--version=2" "card"; do
    # shellcheck disable=SC2086  # the arguments are split into words on purpose
    err=$("$qzm" $arguments 2>&1 >/dev/null)
    status=$?
    [ "$status" = 2 ] || fail "qzm $arguments ended with status $status, not 2"
    [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] && [ -n "$err" ] || fail "qzm $arguments: not one line: $err"
    out=$("$qzm" $arguments 2>/dev/null)
    [ -z "$out" ] || fail "qzm $arguments wrote on standard output: $out"
done

# Answer files that cannot be used: one line on standard error naming why, nothing on standard
# output (the screen untouched) and status 2; a record refused leaves no file behind.
work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-arguments.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
printf '[key]\n' > "$work/answers"
printf 'Track\r\n' > "$work/recorded.csv"
while IFS='|' read -r arguments expected; do
    # shellcheck disable=SC2086  # the arguments are split into words on purpose
    "$qzm" $arguments < /dev/null > "$work/stdout" 2> "$work/stderr"
    status=$?
    [ "$status" = 2 ] || fail "qzm $arguments ended with status $status, not 2"
    [ -s "$work/stdout" ] && fail "qzm $arguments wrote to the terminal: $(cat -v "$work/stdout")"
    [ "$(wc -l < "$work/stderr")" = 1 ] && grep -qF -- "$expected" "$work/stderr" ||
        fail "qzm $arguments says: $(cat "$work/stderr")"
done <<CASES
--answers $work/missing|No such file or directory
--answers $work/folder|Is a directory
--record=$work/folder|Is a directory
--record $work/missing/record|No such file or directory
--answers=$work/answers --record=$work/answers|the file being replayed
--answers $work/missing --record $work/record|No such file or directory
--csv $work/folder|Is a directory
--csv=$work/missing/season.csv|No such file or directory
--csv /dev/null|not a plain file
--answers $work/answers --csv $work/answers|the file being replayed
--record $work/recorded.csv --csv $work/recorded.csv|the record of the answers
--record $work/fresh.csv --csv $work/./fresh.csv|the record of the answers
--csv $work/season.csv --record $work/missing/record|No such file or directory
CASES
[ -e "$work/record" ] && fail "a refused run left a record"
[ "$(cat "$work/answers")" = "[key]" ] || fail "a refused run touched the answers"
[ -e "$work/fresh.csv" ] || [ -e "$work/season.csv" ] && fail "a refused run left a CSV file"
[ "$(cat "$work/recorded.csv")" = "$(printf 'Track\r')" ] || fail "a refused run touched the CSV file"
if [ "$(id -u)" != 0 ]; then  # root reads every file
    printf '[key]\n' > "$work/unreadable"
    chmod 000 "$work/unreadable"
    "$qzm" --answers "$work/unreadable" < /dev/null > /dev/null 2> "$work/stderr"
    [ $? = 2 ] && grep -q "Permission denied" "$work/stderr" || fail "an unreadable FILE: $(cat "$work/stderr")"
    chmod 444 "$work/recorded.csv"
    "$qzm" --csv "$work/recorded.csv" < /dev/null > /dev/null 2> "$work/stderr"
    [ $? = 2 ] && grep -q "Permission denied" "$work/stderr" || fail "an unwritable CSV FILE: $(cat "$work/stderr")"
fi

# An answer that cannot be written: standard output closed, or a full device.
for option in --help --version; do
    err=$("$qzm" $option 2>&1 >&-)
    status=$?
    [ "$status" = 1 ] || fail "qzm $option >&- ended with status $status, not 1"
    echo "$err" | grep -q "^qzm: write error: " || fail "qzm $option >&- says: $err"
    if [ -w /dev/full ]; then
        err=$("$qzm" $option 2>&1 >/dev/full)
        status=$?
        [ "$status" = 1 ] || fail "qzm $option >/dev/full ended with status $status, not 1"
        [ "$err" = "qzm: write error: No space left on device" ] || fail "qzm $option >/dev/full says: $err"
    fi
done
exit 0
