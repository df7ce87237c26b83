#!/bin/sh
# Every C++ file of the tree is laid out as .clang-format says: a change
# that is not formatted fails here rather than in the next person's diff.
set -u
cd "$1" || exit 1
files=$(find src tests bench tools -name '*.cpp' -o -name '*.h' | grep -v '/corpus/' | sort)
if clang-format --dry-run -Werror $files; then
    echo "$(echo "$files" | wc -l) files formatted"
else
    echo "run: clang-format -i \$(find src tests bench tools -name '*.cpp' -o -name '*.h')"
    exit 1
fi
