# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

# add_manual_page(name.N.scd): a manual page written in scdoc, built and
# installed gzipped into section N, as Debian wants it.
find_program(DEMOS_SCDOC scdoc REQUIRED)
function(add_manual_page source)
    get_filename_component(page ${source} NAME_WLE)
    string(REGEX MATCH "[0-9]$" section ${page})
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${DEMOS_SOURCE_DATE_EPOCH}
                sh -c "\"$0\" < \"$1\" | gzip -n -9 > \"$2\"" ${DEMOS_SCDOC} ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${output}
        DEPENDS ${source} VERBATIM)
    add_custom_target(manual-page-${page} ALL DEPENDS ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
