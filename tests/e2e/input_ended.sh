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
