# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# The languages of po/LINGUAS. For each language xx, the programs'
# translations are Qt Linguist files, target/translations/target_xx.ts, one
# per program, and those of the desktop entries and the metadata a gettext
# file, po/xx.po, that msgfmt puts in (DesktopIdentity.cmake).
find_package(Qt${DEMOS_QT_MAJOR} REQUIRED COMPONENTS LinguistTools)
set(DEMOS_LRELEASE $<TARGET_FILE:Qt${DEMOS_QT_MAJOR}::lrelease>)
set(DEMOS_LUPDATE $<TARGET_FILE:Qt${DEMOS_QT_MAJOR}::lupdate>)
find_program(DEMOS_MSGFMT msgfmt REQUIRED)
set(DEMOS_PO_DIR ${PROJECT_SOURCE_DIR}/po)
file(STRINGS ${DEMOS_PO_DIR}/LINGUAS DEMOS_LANGUAGES REGEX "^[^#]")
# A language added there makes the build configure itself again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DEMOS_PO_DIR}/LINGUAS)
# Two languages the programs do not speak, for the tests of what they do
# under one: the first two of these that po/LINGUAS lacks, so that a
# language added there never turns into such a test's untranslated one.
set(DEMOS_UNTRANSLATED_LANGUAGES "")
foreach(language fr pt es it nl pl sv fi cs da)
    list(LENGTH DEMOS_UNTRANSLATED_LANGUAGES found)
    if(found LESS 2 AND NOT language IN_LIST DEMOS_LANGUAGES)
        list(APPEND DEMOS_UNTRANSLATED_LANGUAGES ${language})
    endif()
endforeach()
list(TRANSFORM DEMOS_LANGUAGES PREPEND ${DEMOS_PO_DIR}/ OUTPUT_VARIABLE DEMOS_PO_FILES)
list(TRANSFORM DEMOS_PO_FILES APPEND .po)
# Texts that every program shows, outside its own folder.
set(DEMOS_SHARED_TRANSLATED_SOURCES ${PROJECT_SOURCE_DIR}/desktop-integration/userlanguage.cpp)

# update-translations: refreshes every .ts file from the sources, adding the
# files of new languages, and po/'s template and .po files from the desktop
# entries and metadata; Linguist and a .po editor then fill them in.
add_custom_target(update-translations)

# The desktop entries' and the metadata's texts, in po/ as gettext has them.
add_custom_target(update-desktop-translations
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/desktop-translations update VERBATIM)
if(BUILD_TESTING)
    add_test(NAME desktop-entries.translations
             COMMAND ${DEMOS_UNIT_TEST_LAUNCHER} ${PROJECT_SOURCE_DIR}/scripts/desktop-translations check)
    set_tests_properties(desktop-entries.translations PROPERTIES LABELS "unit;translations")
endif()
add_dependencies(update-translations update-desktop-translations)

# add_program_translations(target SOURCES source...)
# Compiles target's .ts files to .qm and embeds them in target, under
# :/i18n/ where useUserLanguage() looks, so that the program finds them the
# same way from the build tree and from the package. They are made in
# target_translations, an object library that the tests link in too.
function(add_program_translations target)
    cmake_parse_arguments(TR "" "" "SOURCES" ${ARGN})
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/translations)
    # Make does not make a custom command's output folder; Ninja does.
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/i18n)
    set(ts_files "")
    set(qm_files "")
    foreach(language ${DEMOS_LANGUAGES})
        set(ts ${folder}/${target}_${language}.ts)
        set(qm i18n/${target}_${language}.qm)
        list(APPEND ts_files ${ts})
        list(APPEND qm_files ${qm})
        add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${qm}
            COMMAND ${DEMOS_LRELEASE} -silent ${ts} -qm ${CMAKE_CURRENT_BINARY_DIR}/${qm}
            DEPENDS ${ts} VERBATIM)
    endforeach()
    add_embedded_files(${target}_translations PREFIX "" FILES ${qm_files})
    target_link_libraries(${target} PRIVATE ${target}_translations)

    list(TRANSFORM TR_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(program_translations ${PROJECT_SOURCE_DIR}/scripts/program-translations)
    add_custom_target(update-translations-${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${program_translations} update ${DEMOS_LUPDATE}
                ${TR_SOURCES} ${DEMOS_SHARED_TRANSLATED_SOURCES} -- ${ts_files}
        VERBATIM)
    add_dependencies(update-translations update-translations-${target})
    if(BUILD_TESTING)
        add_test(NAME ${target}.translations
            COMMAND ${DEMOS_UNIT_TEST_LAUNCHER} ${program_translations} check ${DEMOS_LUPDATE}
                    ${TR_SOURCES} ${DEMOS_SHARED_TRANSLATED_SOURCES} -- ${ts_files})
        set_tests_properties(${target}.translations PROPERTIES LABELS "unit;translations")
    endif()
endfunction()
