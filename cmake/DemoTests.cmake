# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

option(DEMOS_END_TO_END_TESTS "Run the programs on a private Xvfb desktop in the tests" ON)
set(DEMOS_SYSTEM_PYTHON ${PROJECT_SOURCE_DIR}/scripts/system-python CACHE FILEPATH
    "Python that runs the end-to-end tests and the whole-process benchmark")
# Where the tests, the benchmark and the scripts import desktoptesting from.
set(DEMOS_PYTHONPATH ${PROJECT_SOURCE_DIR}/testsupport)

# Each unit test runs through run-unit-test, which keeps the caller's
# language, toolkit and desktop settings and home from it (see there).
set(DEMOS_UNIT_TEST_LAUNCHER ${PROJECT_SOURCE_DIR}/testsupport/run-unit-test)

# add_moc(target source.cpp): moc of source.cpp, which includes it as
# source.moc, made in the build tree on target's include path. In place of
# AUTOMOC, whose dependency file CMake (3.25 at least) writes unescaped into
# Ninja's build file: under a folder whose path holds a '$' Ninja refuses it.
function(add_moc target source)
    get_filename_component(name ${source} NAME_WE)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    qt_generate_moc(${CMAKE_CURRENT_SOURCE_DIR}/${source} ${folder}/${name}.moc TARGET ${target})
    target_sources(${target} PRIVATE ${folder}/${name}.moc)
    target_include_directories(${target} PRIVATE ${folder})
endfunction()

# add_unit_test(NAME name SOURCE tst_name.cpp LIBRARIES library... [ENVIRONMENT NAME=VALUE...])
# A QtTest program on the offscreen platform, so that it needs no display,
# with ENVIRONMENT's settings besides; where a texts.json lies beside it,
# the program's texts table, it reads that (PROGRAM_TEXTS, see
# languagetesting.h).
function(add_unit_test)
    cmake_parse_arguments(UNIT "" "NAME;SOURCE" "LIBRARIES;ENVIRONMENT" ${ARGN})
    get_filename_component(target ${UNIT_SOURCE} NAME_WE)
    add_executable(${target} ${UNIT_SOURCE})
    add_moc(${target} ${UNIT_SOURCE})
    target_link_libraries(${target} PRIVATE ${UNIT_LIBRARIES} demo_test_support demo_options)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/texts.json)
        target_compile_definitions(${target} PRIVATE PROGRAM_TEXTS="${CMAKE_CURRENT_SOURCE_DIR}/texts.json")
    endif()
    add_test(NAME ${UNIT_NAME}
             COMMAND ${DEMOS_UNIT_TEST_LAUNCHER} QT_QPA_PLATFORM=offscreen ${UNIT_ENVIRONMENT}
                     -- $<TARGET_FILE:${target}>)
    set_tests_properties(${UNIT_NAME} PROPERTIES TIMEOUT 120 LABELS unit)
endfunction()

# CTest ended by a signal leaves its tests running, orphaned: each test
# script gets SIGTERM when CTest ends, and ends what it started.
find_program(DEMOS_SETPRIV setpriv)
if(DEMOS_SETPRIV)
    set(DEMOS_ENDS_WITH_CTEST ${DEMOS_SETPRIV} --pdeathsig TERM --)
endif()

# add_end_to_end_test(NAME name SCRIPT script.py PROGRAM target... [LABEL label...] [CLASSES class...])
# The script finds the programs' paths in DESKTOPTESTING_PROGRAM, joined by colons,
# a default Qt program's in DESKTOPTESTING_TOOLKIT_FLOOR (what the toolkit itself
# writes to standard error, see testcase.ProgramTestCase.toolkit_lines),
# the desktop ids in DEMO_APP_IDS (see DesktopIdentity.cmake), the folder
# where its failures keep their desktop in DESKTOPTESTING_FAILURES (failures.py), and
# the helpers of testsupport/ on its Python path, which writes no compiled
# modules beside the sources (PYTHONDONTWRITEBYTECODE). CLASSES: only these test
# classes of the script, so that one script's long classes run beside each
# other. Each script runs again tied to itself, in a process namespace of its
# own (session.py), and one that runs Orca runs it in another one inside
# (screenreader.py), beside any other.
function(add_end_to_end_test)
    cmake_parse_arguments(E2E "" "NAME;SCRIPT" "PROGRAM;LABEL;CLASSES" ${ARGN})
    if(NOT E2E_LABEL)
        set(E2E_LABEL e2e)
    endif()
    if(NOT DEMOS_END_TO_END_TESTS)
        return()
    endif()
    set(programs "")
    foreach(program ${E2E_PROGRAM})
        list(APPEND programs "$<TARGET_FILE:${program}>")
    endforeach()
    list(JOIN programs ":" programs)
    list(JOIN DEMOS_ICON_SIZES "," icon_sizes)
    # The folder is the build's, so it carries the mark that lets the script
    # empty it (failures.MARK), also where an older run left it unmarked.
    set(failures ${PROJECT_BINARY_DIR}/test-failures/${E2E_NAME})
    if(NOT EXISTS ${failures}/.kept-by-desktoptesting)
        file(WRITE ${failures}/.kept-by-desktoptesting
             "The end-to-end tests keep their failures here; each run empties this folder first.\n")
    endif()
    add_test(NAME ${E2E_NAME}
             COMMAND ${DEMOS_ENDS_WITH_CTEST} ${DEMOS_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/${E2E_SCRIPT} ${E2E_CLASSES})
    set_tests_properties(${E2E_NAME} PROPERTIES
        ENVIRONMENT "DESKTOPTESTING_PROGRAM=${programs};DESKTOPTESTING_TOOLKIT_FLOOR=$<TARGET_FILE:floor-empty>;DESKTOPTESTING_QT_MAJOR=${DEMOS_QT_MAJOR};DEMO_ICON_SIZES=${icon_sizes};DEMO_APP_IDS=${DEMOS_APP_IDS_FILE};DESKTOPTESTING_FAILURES=${failures};PYTHONPATH=${DEMOS_PYTHONPATH};PYTHONDONTWRITEBYTECODE=1;DEMO_SETPRIV=${DEMOS_SETPRIV}"
        TIMEOUT 600
        LABELS "${E2E_LABEL}")
endfunction()
