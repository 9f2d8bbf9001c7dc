#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# The desktop entries' translations check passes when xgettext dates the
# two templates differently, as when its two runs straddle a minute.
# Usage: template_dates.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
shims=$(mktemp -d)
trap 'rm -rf "$shims"' EXIT
real=$(command -v xgettext)
# xgettext, but a desktop entries' template dated in 2001.
cat >"$shims/xgettext" <<SHIM
#!/bin/sh
case " \$* " in
    *" -L Desktop "*) "$real" "\$@" | sed 's/^"POT-Creation-Date: .*/"POT-Creation-Date: 2001-01-01 00:00+0000\\\\n"/' ;;
    *) exec "$real" "\$@" ;;
esac
SHIM
chmod +x "$shims/xgettext"
PATH=$shims:$PATH "$source_dir/scripts/desktop-translations" check
