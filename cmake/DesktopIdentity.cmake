# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# add_desktop_identity(target id): what the desktop knows a program by, id
# (reverse DNS), written here once. The program gets it as DEMO_APP_ID, its
# desktop entry's name and so its app id on Wayland; target.desktop.in and
# target.metainfo.xml.in become id.desktop and id.metainfo.xml, with id for
# @APP_ID@ and the translations of po/, and are installed with the icon
# target.svg (as id.svg) where desktops and software centres look for them.
# The icon, rendered at the sizes window frames and task bars use, is
# compiled into target as raw pixels for programIcon() (desktop-integration/).
# Each program and its id are listed in DEMOS_APP_IDS_FILE, a line each, for
# the tests and scripts.
find_program(DEMOS_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(DEMOS_CONVERT convert REQUIRED)
# msgfmt and the .po files: see Translations.cmake.
# The project has no home of its own: its ids and addresses are under
# example.org, the domain kept for examples, until a publisher of the
# programs gives theirs here (docs/packaging.md).
set(DEMOS_HOMEPAGE https://example.org/qt-widget-demos CACHE STRING
    "Where the metadata says the programs live: the homepage, and the screenshots under docs/")
set(DEMOS_ICON_SIZES 16 24 32 48)
set(DEMOS_APP_IDS_FILE ${PROJECT_BINARY_DIR}/app-ids.txt)
set_property(GLOBAL PROPERTY DEMOS_APP_IDS "")

# Written once every program is known, and only when it changed: ./run
# configures the build to read it, perhaps while tests read it, who see the
# old list or the new one whole (a rename).
function(demos_write_app_ids)
    get_property(lines GLOBAL PROPERTY DEMOS_APP_IDS)
    set(written "")
    if(EXISTS ${DEMOS_APP_IDS_FILE})
        file(READ ${DEMOS_APP_IDS_FILE} written)
    endif()
    if(NOT written STREQUAL lines)
        file(WRITE ${DEMOS_APP_IDS_FILE}.new "${lines}")
        file(RENAME ${DEMOS_APP_IDS_FILE}.new ${DEMOS_APP_IDS_FILE})
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL demos_write_app_ids)

function(add_desktop_identity target id)
    target_compile_definitions(${target} PRIVATE DEMO_APP_ID="${id}")
    set_property(GLOBAL APPEND_STRING PROPERTY DEMOS_APP_IDS "${target} ${id}\n")
    # Its metadata's one-line summary, for the package's description.
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${target}.metainfo.xml.in summary REGEX "<summary>")
    string(REGEX REPLACE ".*<summary>(.*)</summary>.*" "\\1" summary "${summary}")
    set_property(GLOBAL APPEND PROPERTY DEMOS_PROGRAM_SUMMARIES "${target}: ${summary}")
    set(APP_ID ${id})
    # The id goes in first; then msgfmt adds the translations of po/. The
    # templates keep their final names, by which msgfmt finds the rules
    # that say what to translate in them.
    set(templates ${CMAKE_CURRENT_BINARY_DIR}/templates)
    configure_file(${target}.desktop.in ${templates}/${id}.desktop @ONLY)
    configure_file(${target}.metainfo.xml.in ${templates}/${id}.metainfo.xml @ONLY)
    add_custom_command(OUTPUT ${id}.desktop
        COMMAND ${DEMOS_MSGFMT} --desktop --template=${templates}/${id}.desktop -d ${DEMOS_PO_DIR}
                -o ${CMAKE_CURRENT_BINARY_DIR}/${id}.desktop
        DEPENDS ${templates}/${id}.desktop ${DEMOS_PO_FILES} VERBATIM)
    add_custom_command(OUTPUT ${id}.metainfo.xml
        COMMAND ${DEMOS_MSGFMT} --xml --template=${templates}/${id}.metainfo.xml -d ${DEMOS_PO_DIR}
                -o ${CMAKE_CURRENT_BINARY_DIR}/${id}.metainfo.xml
        DEPENDS ${templates}/${id}.metainfo.xml ${DEMOS_PO_FILES} VERBATIM)
    add_custom_target(${target}_desktop_files ALL DEPENDS ${id}.desktop ${id}.metainfo.xml)

    set(icon ${CMAKE_CURRENT_SOURCE_DIR}/${target}.svg)
    set(icons ${CMAKE_CURRENT_BINARY_DIR}/icons)
    # Make does not make a custom command's output folder; Ninja does.
    file(MAKE_DIRECTORY ${icons})
    set(files "")
    foreach(size ${DEMOS_ICON_SIZES})
        set(png ${icons}/${size}.png)
        set(pixels ${icons}/${size}.rgba)
        add_custom_command(OUTPUT ${pixels}
            COMMAND ${DEMOS_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon}
            COMMAND ${DEMOS_CONVERT} ${png} -depth 8 rgba:${pixels}
            DEPENDS ${icon} VERBATIM)
        list(APPEND files icons/${size}.rgba)
    endforeach()
    add_embedded_files(${target}_icon PREFIX "" FILES ${files})
    target_link_libraries(${target} PRIVATE ${target}_icon desktop_integration)

    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${id}.svg)
endfunction()
