#!/bin/sh
# The peak memory of qzm given 1 MB and 20 MB of answers on a pipe: whole races of prepared answers,
# one after the other, none printed or saved. The keys typed ahead are bounded: the peaks are alike.
# Then the wall and CPU time of the 20 MB run (one run each): nothing done per key grows with the
# input, so it takes about 20 times the 1 MB run.
#   bench/piped_answers.sh [BUILD-FOLDER]       (default: build, as made by cmake --preset default)
set -e
cd "$(dirname "$0")/.."
. bench/figure.sh
. bench/work_folder.sh
work_folder "${1:-build}"

# One race: one horse passed on by the form questions, one past race rated, high early speed, no
# other horse, no hard copy, no file, and yes to another race; the last one says no to it.
race='1\r\n4\r\nSecretariat\r\nn\r\nn\r\n4\r\n46.0\r\n70.1\r\n2\r\n1.5\r\nn\r\ny\r\n n\r\nn\r\nn\r\n'
printf "$race" > races
while [ "$(wc -c < races)" -lt 100000 ]; do printf 'y\r\n' >> races; printf "$race" >> races; done
for megabytes in 1 20; do
    printf ' Saratoga\r\nAug. 1\r\n' > answers
    while [ "$(wc -c < answers)" -lt $((megabytes * 1000000)) ]; do cat races >> answers; printf 'y\r\n' >> answers; done
    printf "${race}n\r\n" >> answers
    cat answers | /usr/bin/time -f "%M %e %U %S" -o took "$build/qzm" > /dev/null && status=0 || status=$?
    [ "$status" = 0 ] || { echo "qzm ended with status $status on $megabytes MB of piped answers" >&2; exit 1; }
    # The peak in KiB, the wall time and the CPU time (user and system) in seconds.
    read -r peak wall user sys < took
    cpu=$(awk -v user="$user" -v sys="$sys" 'BEGIN { printf "%.2f", user + sys }')
    if [ "$megabytes" = 1 ]; then peak1=$peak wall1=$wall cpu1=$cpu; else peak20=$peak wall20=$wall cpu20=$cpu; fi
done
figure "peak memory, 1 MB of piped answers" "$peak1 KiB" ""
figure "peak memory, 20 MB of piped answers" "$peak20 KiB" "within 1.1x of 1 MB: $peak1 KiB" "$(within "$peak20" 1.1 "$peak1")"
twenty() { awk -v seconds="$1" 'BEGIN { printf "%.2f", 20 * seconds }'; }
figure "wall time, 20 MB of piped answers" "$wall20 s" "within 1.1x of 20 x 1 MB: $(twenty "$wall1") s" \
    "$(within "$wall20" 1.1 "$(twenty "$wall1")")"
figure "CPU time, 20 MB of piped answers" "$cpu20 s" "within 1.1x of 20 x 1 MB: $(twenty "$cpu1") s" \
    "$(within "$cpu20" 1.1 "$(twenty "$cpu1")")"
