#!/usr/bin/env bash
# Kills tailgate-cli backup and restore at random moments and checks that no
# kill loses or mixes a season:
#   - every folder left in Backups/ is either refused by restore or restores
#     a whole season (one of the two the pool ever held);
#   - after a killed restore, the pool holds the files it held before or the
#     backup's files, once the next restore has completed an interrupted one.
# Too slow for CI; run by hand:
#   tools/backup_kill_loop.sh build/src/tailgate-cli [KILLS] [FOLDER]
set -u

cli=$(realpath "${1:?usage: $0 path/to/tailgate-cli [kills] [folder]}")
kills_wanted=${2:-300}
work=${3:-$(mktemp -d /tmp/tailgate-kill-XXXXXX)}
pool="$work/pool"
mkdir -p "$pool"
files=(Game.dat Pool.dat Tailgate.ini SportBox.Dat SBPlayer.dat)

# Two seasons that differ in every file; the roster is large, so copies take
# long enough to be killed part way.
write_season() { # fill-byte members
    local fill=$1 members=$2
    head -c 6840 /dev/zero | tr '\0' "$fill" >"$pool/Game.dat"
    head -c $((845 * members)) /dev/zero | tr '\0' ' ' >"$pool/Pool.dat"
    printf '[Tailgate]\r\nCurrentWeek=%d\r\n' "$members" >"$pool/Tailgate.ini"
    head -c 48000 /dev/zero | tr '\0' "$fill" >"$pool/SportBox.Dat"
    head -c $((20 * members)) /dev/zero | tr '\0' "$fill" >"$pool/SBPlayer.dat"
}

signature() { # the pool's five files, as one checksum
    local file
    for file in "${files[@]}"; do
        if [[ -f "$pool/$file" ]]; then md5sum <"$pool/$file"; else echo missing; fi
    done | md5sum | cut -c1-32
}

cli_run() { "$cli" --data-dir "$pool" "$@"; }

write_season '\001' 3000
sig_a=$(signature)
backup_a=$(basename "$(cli_run backup 2>/dev/null)") || exit 1
sleep 1
write_season '\002' 2000
sig_b=$(signature)
backup_b=$(basename "$(cli_run backup 2>/dev/null)") || exit 1
[[ -n "$backup_a" && -n "$backup_b" && "$sig_a" != "$sig_b" ]] || { echo "setup failed"; exit 1; }

backup_kills=0 restore_kills=0 failures=0
restore_old=0 restore_new=0 restore_completed_later=0

# Runs tailgate-cli with these arguments and kills it after a random pause;
# true when it was still running (a real kill). The program itself is the
# background job, so the kill reaches it and not a shell around it.
kill_at_random() {
    "$cli" --data-dir "$pool" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 260)))"
    if kill -9 "$pid" 2>/dev/null; then
        wait "$pid" 2>/dev/null
        return 0
    fi
    wait "$pid" 2>/dev/null
    return 1
}

round=0
while ((backup_kills + restore_kills < kills_wanted)); do
    round=$((round + 1))
    if ((round % 2)); then
        kill_at_random backup && backup_kills=$((backup_kills + 1))
        continue
    fi
    before=$(signature)
    if ((RANDOM % 2)); then target=$backup_a target_sig=$sig_a; else target=$backup_b target_sig=$sig_b; fi
    kill_at_random restore "$target" || continue
    restore_kills=$((restore_kills + 1))
    now=$(signature)
    if [[ -f "$pool/Restore.journal" ]]; then
        # The next restore completes the interrupted one first, then refuses ".".
        cli_run restore . >/dev/null 2>&1
        now=$(signature)
        [[ "$now" == "$target_sig" ]] && restore_completed_later=$((restore_completed_later + 1))
    elif [[ "$now" == "$before" ]]; then
        restore_old=$((restore_old + 1))
    elif [[ "$now" == "$target_sig" ]]; then
        restore_new=$((restore_new + 1))
    fi
    if [[ "$now" != "$before" && "$now" != "$target_sig" ]]; then
        echo "MIXED pool after a killed restore of $target (round $round)"
        failures=$((failures + 1))
        cli_run restore "$target" >/dev/null 2>&1
    fi
done

# Every backup left behind, partial ones included, is refused or whole.
refused=0 whole=0
mapfile -t backups < <(ls -A "$pool/Backups")
for name in "${backups[@]}"; do
    before=$(signature)
    if cli_run restore "$name" >/dev/null 2>&1; then
        now=$(signature)
        if [[ "$now" == "$sig_a" || "$now" == "$sig_b" ]]; then
            whole=$((whole + 1))
        else
            echo "ACCEPTED a backup that is not a whole season: $name"
            failures=$((failures + 1))
        fi
    else
        refused=$((refused + 1))
        if [[ "$(signature)" != "$before" ]]; then
            echo "A REFUSED restore of $name changed the pool"
            failures=$((failures + 1))
        fi
    fi
done

echo "kills: $((backup_kills + restore_kills)) ($backup_kills backups, $restore_kills restores)"
echo "killed restores: $restore_old left the old files, $restore_new the new, $restore_completed_later completed by the next restore"
echo "backup folders checked: ${#backups[@]} ($whole whole, $refused refused)"
echo "failures: $failures"
[[ -z "${3:-}" ]] && rm -rf "$work"
((failures == 0))
