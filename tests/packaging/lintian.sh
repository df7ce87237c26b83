#!/bin/sh
# Builds the Debian package from a build folder and checks it with lintian:
# no error and no warning. Skipped (77) where lintian is not installed.
set -eu
build=$1
if ! command -v lintian >/dev/null 2>&1; then
    echo "lintian is not installed; skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
lintian --fail-on error,warning --display-level ">=warning" "$work"/tailgate_*.deb
