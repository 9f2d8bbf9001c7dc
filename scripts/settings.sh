# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# Reads the scripts' settings from the environment exactly, for a script to
# source: a value that means neither yes nor no ends the script with status
# 2 and a line naming the variable, where a loose reading took "yes" for no.
# Each prints 1 for yes and 0 for no; messages start with the script's name.

# flag_setting NAME: 1 for 1, 0 for 0 or empty (or unset).
flag_setting() {
    case "${!1:-}" in
        1) echo 1 ;;
        0 | "") echo 0 ;;
        *) echo "${0##*/}: $1 is 0 or 1, not '${!1}'" >&2; exit 2 ;;
    esac
}

# ci_setting: whether this runs in CI, from CI as CI systems set it: 1 for
# true or 1, 0 for false, 0 or empty (or unset). cmake/CI.cmake reads it
# the same way for the build.
ci_setting() {
    case "${CI:-}" in
        true | 1) echo 1 ;;
        false | 0 | "") echo 0 ;;
        *) echo "${0##*/}: CI is true or false (or 1 or 0), not '$CI'" >&2; exit 2 ;;
    esac
}
