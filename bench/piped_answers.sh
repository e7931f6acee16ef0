#!/bin/sh
# The peak memory of qzm given 1 MB and 20 MB of answers on a pipe: whole races of prepared answers,
# one after the other, none printed or saved. The keys typed ahead are bounded: the peaks are alike.
#   bench/piped_answers.sh [BUILD-FOLDER]       (default: build, as made by cmake --preset default)
set -e
cd "$(dirname "$0")/.."
. bench/figure.sh
cmake --build "${1:-build}" --target qzm >/dev/null
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qzm-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# One race: one horse passed on by the form questions, one past race rated, high early speed, no
# other horse, no hard copy, no file, and yes to another race; the last one says no to it.
race='1\r\n4\r\nSecretariat\r\nn\r\nn\r\n4\r\n46.0\r\n70.1\r\n2\r\n1.5\r\nn\r\ny\r\n n\r\nn\r\nn\r\n'
printf "$race" > races
while [ "$(wc -c < races)" -lt 100000 ]; do printf 'y\r\n' >> races; printf "$race" >> races; done
for megabytes in 1 20; do
    printf ' Saratoga\r\nAug. 1\r\n' > answers
    while [ "$(wc -c < answers)" -lt $((megabytes * 1000000)) ]; do cat races >> answers; printf 'y\r\n' >> answers; done
    printf "${race}n\r\n" >> answers
    cat answers | /usr/bin/time -f "%M" -o peak "$build/qzm" > /dev/null && status=0 || status=$?
    [ "$status" = 0 ] || { echo "qzm ended with status $status on $megabytes MB of piped answers" >&2; exit 1; }
    if [ "$megabytes" = 1 ]; then peak1=$(cat peak); else peak20=$(cat peak); fi
done
figure "peak memory, 1 MB of piped answers" "$peak1 KiB" ""
figure "peak memory, 20 MB of piped answers" "$peak20 KiB" "within 1.1x of 1 MB: $peak1 KiB" "$(within "$peak20" 1.1 "$peak1")"
