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
