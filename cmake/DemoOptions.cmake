# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

include(CI)

# Compiler settings every target of the project links against; in CI, as
# when asked for with DEMOS_WERROR, warnings are errors.
demos_ci_setting(DEMOS_IN_CI)
add_library(demo_options INTERFACE)
target_compile_options(demo_options INTERFACE -Wall -Wextra -Wpedantic
    $<$<OR:$<BOOL:${DEMOS_WERROR}>,$<BOOL:${DEMOS_IN_CI}>>:-Werror>)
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
    # LeakSanitizer's suppressions, sanitizers/lsan.supp, built into every
    # sanitized program (LeakSanitizer asks __lsan_default_suppressions()
    # for them), where LSAN_OPTIONS would have to name the file: its parser
    # ends a value at a blank or a colon, and takes no quote inside a quoted
    # one, so no way of writing it there holds for every folder.
    set(suppressions ${PROJECT_SOURCE_DIR}/sanitizers/lsan.supp)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${suppressions})
    file(READ ${suppressions} DEMOS_LSAN_SUPPRESSIONS)
    configure_file(${PROJECT_SOURCE_DIR}/sanitizers/lsan_suppressions.cpp.in
                   ${PROJECT_BINARY_DIR}/lsan_suppressions.cpp @ONLY)
    add_library(demo_lsan_suppressions STATIC ${PROJECT_BINARY_DIR}/lsan_suppressions.cpp)
    # A program that never calls the function still takes it from the library.
    target_link_libraries(demo_options INTERFACE demo_lsan_suppressions)
    target_link_options(demo_options INTERFACE LINKER:--undefined=__lsan_default_suppressions)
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

# add_embedded_files(library PREFIX prefix FILES file...): an object library
# (so that the resource's initialiser is always linked in) holding files,
# paths under the current binary folder, as Qt resources under :/prefix/.
# rcc compiles each file's date in: it takes the date above instead, so
# that the files' own dates stay true and a changed file is compiled in anew.
# The files are small and read at every start: stored uncompressed, they are
# read in place, where compressed ones would each be decompressed onto the
# heap first (with zstd, on Qt 6).
function(add_embedded_files library)
    cmake_parse_arguments(EMBED "" "PREFIX" "FILES" ${ARGN})
    set(entries "")
    set(paths "")
    foreach(file ${EMBED_FILES})
        string(APPEND entries "        <file>${file}</file>\n")
        list(APPEND paths ${CMAKE_CURRENT_BINARY_DIR}/${file})
    endforeach()
    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${library}.qrc)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/qrc_${library}.cpp)
    string(MAKE_C_IDENTIFIER ${library} name)
    file(WRITE ${qrc} "<RCC>\n    <qresource prefix=\"/${EMBED_PREFIX}\">\n${entries}    </qresource>\n</RCC>\n")
    add_custom_command(OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${DEMOS_SOURCE_DATE_EPOCH}
                $<TARGET_FILE:Qt${DEMOS_QT_MAJOR}::rcc> --no-compress --name ${name} --output ${source} ${qrc}
        DEPENDS ${qrc} ${paths} VERBATIM)
    add_library(${library} OBJECT ${source})
    target_link_libraries(${library} PRIVATE Qt::Core demo_options)
endfunction()
