# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# demos_ci_setting(variable): sets variable to ON when the environment's CI
# is true or 1, as CI systems set it, and to OFF when it is false, 0, empty
# or unset; stops the configuration on any other value, which a loose
# reading took for one or the other. scripts/settings.sh reads it the same
# way for the scripts.
function(demos_ci_setting variable)
    set(value "$ENV{CI}")
    if(value STREQUAL "true" OR value STREQUAL "1")
        set(${variable} ON PARENT_SCOPE)
    elseif(value STREQUAL "false" OR value STREQUAL "0" OR value STREQUAL "")
        set(${variable} OFF PARENT_SCOPE)
    else()
        message(FATAL_ERROR "CI is true or false (or 1 or 0), not '${value}'")
    endif()
endfunction()
