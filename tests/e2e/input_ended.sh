# Answers that run out before the dialogue ends: "qzm: input ended" on standard error, status 1,
# and nothing drawn when the output is no terminal. No tmux needed.
set -u
qzm=$1
out=$(mktemp -d "${TMPDIR:-/tmp}/qzm-e2e.XXXXXX")
trap 'rm -rf "$out"' EXIT
cd "$out"
printf ' Saratoga\n' | "$qzm" > stdout 2> stderr
status=$?
[ "$status" = 1 ] || { echo "FAIL: status $status, not 1"; exit 1; }
[ "$(cat stderr)" = "qzm: input ended" ] || { echo "FAIL: standard error is:"; cat stderr; exit 1; }
[ ! -s stdout ] || { echo "FAIL: something was drawn on a pipe:"; od -c stdout | head; exit 1; }
"$qzm" < /dev/null > stdout 2> stderr
[ $? = 1 ] && [ "$(cat stderr)" = "qzm: input ended" ] || { echo "FAIL: no input at all"; cat stderr; exit 1; }
# Standard input closed, with or without the other two: the same end, never a wait on a descriptor
# of qzm's own that took the free number.
for closed in "<&-" "<&- >&-" "<&- 2>&-" "<&- >&- 2>&-"; do
    eval "timeout 10 \"\$qzm\" > stdout 2> stderr $closed"
    status=$?
    [ "$status" = 1 ] || { echo "FAIL: qzm $closed: status $status, not 1"; exit 1; }
    case $closed in
        *"2>&-"*) ;;
        *) [ "$(cat stderr)" = "qzm: input ended" ] || { echo "FAIL: qzm $closed: standard error is:"; cat stderr; exit 1; } ;;
    esac
done
# A replay that stops with no screen to tell it on: the reason on standard error, before the end.
printf '# no key wait first\nSaratoga\n' > bad.answers
"$qzm" --answers bad.answers < /dev/null > stdout 2> stderr
status=$?
expected="qzm: Answer file line 2 is an answer, not [key]; the keyboard takes over.
qzm: input ended"
[ "$status" = 1 ] && [ "$(cat stderr)" = "$expected" ] ||
    { echo "FAIL: a replay stopped: status $status, standard error:"; cat stderr; exit 1; }
# A FIFO that nobody writes yet, or reads yet: standard error says what qzm waits for, while it waits.
for option in --answers --record; do
    rm -f fifo stderr && mkfifo fifo
    "$qzm" $option fifo < /dev/null > stdout 2> stderr &
    pid=$!
    case $option in
        --answers) what="qzm: waiting for a program to write the answers into 'fifo'" ;;
        --record) what="qzm: waiting for a program to read the record from 'fifo'" ;;
    esac
    tries=0
    until [ "$(cat stderr)" = "$what" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] ||
            { echo "FAIL: qzm $option fifo: standard error is:"; cat stderr; kill "$pid"; exit 1; }
        sleep 0.1
    done
    case $option in
        --answers) printf '[key]\n' > fifo ;;
        --record) cat fifo > /dev/null ;;
    esac
    wait "$pid"
    status=$?
    [ "$status" = 1 ] || { echo "FAIL: qzm $option fifo: status $status, not 1"; exit 1; }
done
