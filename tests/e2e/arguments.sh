# qzm takes no arguments: --help and --version answer on standard output with status 0; any other
# argument gets a one-line usage message on standard error and status 2. No tmux needed.
set -u
qzm=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$qzm" --help) || fail "--help ended with status $?"
echo "$out" | grep -q "^Usage: qzm$" || fail "--help does not give the usage: $out"
out=$("$qzm" --version) || fail "--version ended with status $?"
[ "$out" = "qzm 2.0" ] || fail "--version says: $out"

err=$("$qzm" --race 5 2>&1 >/dev/null)
status=$?
[ "$status" = 2 ] || fail "an unknown argument ended with status $status, not 2"
[ "$(echo "$err" | wc -l)" = 1 ] || fail "the usage message is not one line: $err"
exit 0
