#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# cmake --install of a build tree into a scratch prefix: both programs under
# bin/, for each a valid desktop entry under share/applications/, valid
# AppStream metadata under share/metainfo/, an icon under
# share/icons/hicolor/scalable/apps/, and a manual page under share/man/man1/
# that groff formats without a warning and man shows, for each program that
# APP_IDS (app-ids.txt in the build tree) lists with its desktop id.
# Usage: install_layout.sh BUILD_DIR APP_IDS
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
failures=0
checked=0
while read -r demo id <&3; do
    checked=$((checked + 2))
    entry="$prefix/share/applications/$id.desktop"
    metainfo="$prefix/share/metainfo/$id.metainfo.xml"
    page="$prefix/share/man/man1/$demo.1.gz"
    rm -f "$prefix/validate.log"
    if [ -x "$prefix/bin/$demo" ] && desktop-file-validate "$entry" && grep -qx "Exec=$demo" "$entry" \
        && grep -qx "Icon=$id" "$entry" && [ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] \
        && appstreamcli validate --no-net --pedantic --explain "$metainfo" >"$prefix/validate.log"; then
        echo "PASS: $demo installed with its desktop entry, metadata and icon"
    else
        echo "FAIL: $demo, its desktop entry, metadata or icon missing or invalid under $prefix"
        cat "$prefix/validate.log" 2>/dev/null
        failures=$((failures + 1))
    fi
    if [ -f "$page" ] && [ -z "$(zcat "$page" | groff -ww -z -man 2>&1)" ] \
        && man -l "$page" 2>/dev/null | grep -q "^ *$demo - "; then
        echo "PASS: $demo's manual page"
    else
        echo "FAIL: $demo's manual page missing, warned about by groff, or not shown by man"
        failures=$((failures + 1))
    fi
done 3<"$2"
[ $checked -gt 0 ] || { echo "FAIL: no program listed in $2"; exit 1; }
echo "$((checked - failures)) passed, $failures failed"
[ $failures -eq 0 ]
