#!/bin/sh
# The program reads its command line before it opens a window or a pool
# folder: help and version need no display, and a wrong option is one line
# on standard error, status 2, with nothing created.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display at all: anything that starts Qt's windowing here would fail.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb TAILGATE_DIR="$work/pool" XDG_DATA_HOME="$work/data"
failures=0

# run STATUS STDOUT-PATTERN STDERR-LINES ARG...: the status, the first line
# of standard output (a grep pattern, or "" for none) and the number of lines
# on standard error.
run() {
    want_status=$1 want_out=$2 want_err=$3
    shift 3
    "$program" "$@" >"$work/out" 2>"$work/err"
    status=$?
    first=$(head -n 1 "$work/out")
    err_lines=$(wc -l <"$work/err")
    ok=yes
    [ "$status" -eq "$want_status" ] || ok=no
    if [ -n "$want_out" ]; then
        echo "$first" | grep -q -- "$want_out" || ok=no
    else
        [ -s "$work/out" ] && ok=no
    fi
    [ "$err_lines" -eq "$want_err" ] || ok=no
    if [ "$ok" = no ]; then
        echo "FAIL: tailgate $*: status $status, stdout \"$first\", stderr:"
        cat "$work/err"
        failures=$((failures + 1))
    fi
}

run 0 '^usage: tailgate ' 0 --help
run 0 '^usage: tailgate ' 0 -h
run 0 '^tailgate [0-9]' 0 --version
run 0 '^tailgate [0-9]' 0 -v
run 0 '^usage: tailgate ' 0 --data-dir "$work/given" --help
run 2 '' 1 --bogus
run 2 '' 1 -x
run 2 '' 1 --data-dir
run 2 '' 1 stray
run 2 '' 1 --data-dir "$work/one" --data-dir "$work/two"
# Without a display the program says so in one line, status 1, and creates
# nothing (Qt would abort).
run 1 '' 1
run 1 '' 1 --data-dir "$work/given"

# An unknown option is named as it was typed, dashes and all.
for option in --bogus -x --bogus=1; do
    "$program" "$option" 2>"$work/err"
    grep -q -- "unknown option \"${option%%=*}\"" "$work/err" || {
        echo "FAIL: tailgate $option does not name the option: $(cat "$work/err")"
        failures=$((failures + 1))
    }
done

"$program" --help | awk 'length($0) > 80 { print "FAIL: help line over 80 columns: " $0; bad = 1 } END { exit bad }' ||
    failures=$((failures + 1))
for folder in pool data given one two; do
    if [ -e "$work/$folder" ]; then
        echo "FAIL: $work/$folder was created"
        failures=$((failures + 1))
    fi
done
echo "$failures failed"
[ "$failures" -eq 0 ]
