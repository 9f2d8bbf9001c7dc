#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# A command that leaves processes behind, for run_ends.py: one in a
# session of its own and a daemon (forked twice, its parent gone), and a
# file in TMPDIR. Once they are there it makes the file READY and waits;
# TERM, INT and HUP it answers by making CLEANED, as a command that cleans
# up does.
# Usage: run_ends_command.sh READY CLEANED
set -euo pipefail
ready=$1 cleaned=$2
trap 'touch "$cleaned"; exit 143' TERM
trap 'touch "$cleaned"; exit 130' INT
trap 'touch "$cleaned"; exit 129' HUP
setsid sleep infinity &
in_own_session=$!
( (exec sleep infinity) & )
mktemp >/dev/null
touch "$ready"
# In the background, so that a trap runs at once.
wait "$in_own_session"
