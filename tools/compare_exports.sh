#!/usr/bin/env bash
# Runs every text export of two builds of the companion on the same pools and
# reports any byte that differs: each export kind, weeks 1-24, several option
# sets, on realistic pools of each kind with different pool options.
#
#   tools/compare_exports.sh OLD_CLI NEW_CLI WRITE_SEASON [MEMBERS]
#
# WRITE_SEASON is the build's bench/write_season. FORMATS="text csv json" compares
# the tables as well (text alone by default). Exits 1 when anything differs.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 OLD_CLI NEW_CLI WRITE_SEASON [MEMBERS]" >&2; exit 2; }
old=$1 new=$2 writer=$3 members=${4:-40}
read -r -a formats <<<"${FORMATS:-text}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, kind, then pool options
pools=(
  "plain straight-up"
  "spread-margin spreads MondayPts=WinningMargin TBMethod=Wins PSEntrys=Favorite"
  "confidence confidence MaxCPoints=MaxGames TBMethod=WinPct SecondaryTB=None"
  "pct-early straight-up PoolSort=WinPct MondayPts=NotUsed CurrentWeek=8 GroupBy=HomeAway"
)

exports_of_week() {
  local week=$1
  echo "standings --end $week"
  echo "standings --start 3 --end $week --view season --show-all"
  echo "standings --end $week --view week --sort WinPct"
  echo "standings --end $week --sort Confidence"
  echo "standings --end $week --view season --sort Names"
  echo "poolstats --week $week"
  echo "results --week $week"
  echo "matrix --week $week"
  echo "matrix --week $week --active-only --confidence"
  echo "allpicks --week $week"
  echo "allpicks --week $week --order Standings --players Entire"
  echo "picksheet --week $week"
  echo "picksheet --week $week --kind topten --group HomeAway"
  echo "picksheet --week $week --kind tearoff"
  echo "marquee --week $week"
  echo "pickform --week $week"
  echo "poolroom --week $week"
  echo "poolroom --week $week --hot-start 1 --hot-end $week"
  echo "playerstats --member 1 --week $week"
  echo "playerstats --member 7 --week $week --sort WinPct"
  echo "playerstats --member 3 --week $week --sort Confidence"
  echo "sportsbox --week $week"
}

differences=0 runs=0
for pool in "${pools[@]}"; do
  read -r name kind options <<<"$pool"
  folder=$work/$name
  mkdir -p "$folder"
  # shellcheck disable=SC2086
  "$writer" "$folder" "$members" "$kind" $options
  for week in $(seq 1 24); do
    while read -r line; do
      for format in "${formats[@]}"; do
        # shellcheck disable=SC2086
        "$old" --data-dir "$folder" export $line --format "$format" >"$work/old.txt" 2>&1 || echo "exit $?" >>"$work/old.txt"
        # shellcheck disable=SC2086
        "$new" --data-dir "$folder" export $line --format "$format" >"$work/new.txt" 2>&1 || echo "exit $?" >>"$work/new.txt"
        runs=$((runs + 1))
        if ! cmp -s "$work/old.txt" "$work/new.txt"; then
          differences=$((differences + 1))
          echo "differs: $name: export $line --format $format"
        fi
      done
    done < <(exports_of_week "$week")
  done
done
echo "$runs exports compared, $differences differ"
[ "$differences" -eq 0 ]
