# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# Compiler settings every target of the project links against.
add_library(demo_options INTERFACE)
target_compile_options(demo_options INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${DEMOS_WERROR}>:-Werror>)
# No build folder in optimised binaries (debug information, __FILE__), so
# that builds in different folders give the same package; debug builds keep
# the full paths for the debugger.
target_compile_options(demo_options INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.>)
# Keep QString construction explicit about encodings and avoid implicit casts.
target_compile_definitions(demo_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_KEYWORDS)
if(DEMOS_SANITIZE)
    target_compile_options(demo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(demo_options INTERFACE -fsanitize=address,undefined)
endif()

# The date that generated files carry (manual pages, the icons' pixels):
# the last commit's, so that a rebuild of the same sources gives the same
# files, unless the environment names one.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(DEMOS_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE DEMOS_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT DEMOS_SOURCE_DATE_EPOCH)
    string(TIMESTAMP DEMOS_SOURCE_DATE_EPOCH "%s" UTC)
endif()
