#!/bin/sh
# Runs two imports of the companion at once on one pool folder, round after
# round, and checks that neither is ever lost: an import that reports
# success must find its week in Game.dat afterwards. The other may be
# refused because the pool is busy; that is reported, not lost.
#
# usage: tools/concurrent_imports.sh PATH/TO/tailgate-cli [ROUNDS]
# Prints the counts and exits 1 when any import was lost.
set -u
cli=${1:?usage: concurrent_imports.sh PATH/TO/tailgate-cli [ROUNDS]}
rounds=${2:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'week,away_team,home_team\n2,KC,CHI\n' > "$work/week2.csv"
printf 'week,away_team,home_team\n3,CHI,KC\n' > "$work/week3.csv"

both=0
refused=0
lost=0
other=0
round=0
while [ "$round" -lt "$rounds" ]; do
    round=$((round + 1))
    pool="$work/pool"
    rm -rf "$pool"
    mkdir "$pool"
    "$cli" --data-dir "$pool" import games "$work/week2.csv" > /dev/null 2> "$work/err2" &
    first=$!
    "$cli" --data-dir "$pool" import games "$work/week3.csv" > /dev/null 2> "$work/err3" &
    second=$!
    wait "$first"; status2=$?
    wait "$second"; status3=$?
    info=$("$cli" --data-dir "$pool" info)
    kept=0
    for week in 2 3; do
        eval "status=\$status$week"
        if [ "$status" -eq 0 ]; then
            if printf '%s\n' "$info" | grep -q "^Week $week: 1 game"; then
                kept=$((kept + 1))
            else
                lost=$((lost + 1))
                echo "round $round: the import of week $week reported success and is not in Game.dat" >&2
            fi
        elif grep -q "open in another copy of the program" "$work/err$week"; then
            refused=$((refused + 1))
        else
            other=$((other + 1))
            echo "round $round: the import of week $week failed: $(cat "$work/err$week")" >&2
        fi
    done
    [ "$kept" -eq 2 ] && both=$((both + 1))
done

echo "rounds: $rounds, both saved: $both, one refused as busy: $refused, lost: $lost, other failures: $other"
[ "$lost" -eq 0 ] && [ "$other" -eq 0 ]
