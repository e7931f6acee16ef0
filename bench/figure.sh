# One line of bench/run from a shell benchmark, in the columns of bench/figure.hpp. Sourced.
#   figure FIGURE VALUE AIM [meets|misses]
figure() { printf '%-42s %-13s %-38s %s\n' "$1" "$2" "$3" "${4:-}"; }
# "meets" when VALUE is at most FACTOR times BASE, else "misses".
within() { awk -v value="$1" -v factor="$2" -v base="$3" 'BEGIN { print value <= factor * base ? "meets" : "misses" }'; }
