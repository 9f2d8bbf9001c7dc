#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# cmake --install of a build tree into a scratch prefix: both programs under
# bin/, a valid desktop entry for each under share/applications/.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
failures=0
for demo in click-demo counter-demo; do
    entry="$prefix/share/applications/$demo.desktop"
    if [ -x "$prefix/bin/$demo" ] && desktop-file-validate "$entry" && grep -qx "Exec=$demo" "$entry"; then
        echo "PASS: $demo installed with its desktop entry"
    else
        echo "FAIL: $demo or its desktop entry missing or invalid under $prefix"
        failures=$((failures + 1))
    fi
done
echo "$((2 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
