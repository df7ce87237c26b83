#!/bin/sh
# The help pages are valid HTML: tidy reports no error and no warning on
# any of them, and each says its language and character set.
set -u
failures=0
for page in "$1"/*.html; do
    report=$(tidy -q -e --show-warnings yes "$page" 2>&1)
    if [ -n "$report" ]; then
        echo "$page:"
        echo "$report"
        failures=$((failures + 1))
    fi
    for needed in '<html lang="' '<meta charset="utf-8">'; do
        if ! grep -q "$needed" "$page"; then
            echo "$page: no $needed"
            failures=$((failures + 1))
        fi
    done
done
echo "$failures failed"
[ "$failures" -eq 0 ]
