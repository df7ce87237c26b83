#!/bin/bash
# The bash completion file offers, for what is typed so far, the commands,
# their second words, their options and the values an option allows.
set -u
source "$1"
failures=0

# expect "WORDS TYPED" "WORD BEING TYPED" "WANTED..." : every wanted word is
# offered, and (with a leading !) a word is not.
expect() {
    local typed=$1 cur=$2
    shift 2
    read -r -a COMP_WORDS <<<"tailgate-cli $typed"
    COMP_WORDS+=("$cur")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _tailgate_cli
    local offered=" ${COMPREPLY[*]} " want
    for want in "$@"; do
        if [[ $want == !* ]]; then
            [[ $offered != *" ${want#!} "* ]] && continue
        elif [[ $offered == *" $want "* ]]; then
            continue
        fi
        echo "FAIL: tailgate-cli $typed '$cur': wanted $want, offered$offered"
        failures=$((failures + 1))
    done
}

expect "" "" info check export import publish teams backup restore help --data-dir --version
expect "--data-dir /tmp" "ex" export '!info'
expect "export" "" standings playerstats sportsbox '!games'
expect "import" "" games picks
expect "help" "" export teams
expect "help export" "" standings matrix
expect "export standings" "--" --start --view --sort --show-all --out --help '!--week'
expect "export standings --view" "" week season '!--start'
expect "export playerstats --sort" "" Wins WinPct Confidence '!Names'
expect "export picksheet --kind" "t" topten tearoff '!standard'
expect "import games" "--" --map --keep --skip --game-of-week --rename --dry-run
expect "import picks x.csv" "--" --column --week --replace
expect "info" "" '!--out'
# restore offers the pool's backups, named with a blank, never a hidden folder.
pool=$(mktemp -d)
trap 'rm -rf "$pool"' EXIT
mkdir -p "$pool/Backups/2026-12-01 101500" "$pool/Backups/2026-12-08 093000" "$pool/Backups/.partial"
expect "--data-dir $pool restore" "2026-12-0" "2026-12-01 101500" "2026-12-08 093000" '!.partial'
TAILGATE_DIR=$pool expect "restore" "2026-12-08" "2026-12-08 093000" '!2026-12-01 101500'
expect "--data-dir $pool restore" "--" --help '!2026-12-01 101500'
# A link in Backups is no backup; a folder named "*" is one; bash hands
# --data-dir=DIR over as three words.
ln -s "$pool/Backups/2026-12-01 101500" "$pool/Backups/2026-12-02 link"
mkdir "$pool/Backups/*"
expect "--data-dir $pool restore" "" "2026-12-01 101500" '*' '!2026-12-02 link'
expect "--data-dir = $pool restore" "2026-12-08" "2026-12-08 093000"
expect "--data-dir=$pool restore" "2026-12-08" "2026-12-08 093000"
echo "$failures failed"
[ "$failures" -eq 0 ]
