# The records build without the window: no source of theirs reaches a widget header, a
# header of a Qt module other than Core and Gui, or a header of the project that is not one
# of the records', and none calls a function of the window's side. Qt's include root is on
# the records' include path (Qt Core's headers need it), so <QtWidgets/QWidget> would
# compile, and a window header that only declares widget classes (mainwindow/PaneBatch.h)
# would too; and a static library builds whatever its sources call, so a record that
# declares a window function itself would build, and link into every program that has the
# window: the build alone does not keep the rule.
#
# Each file is preprocessed with the records' own compile command (from the build's
# compile_commands.json), so the compiler resolves every include, however written, and
# every header those headers include. Then the records are linked, every object of theirs,
# into a program with nothing but the server's host, Qt Core, Qt Gui and the system's
# libraries: a call of anything else, from any record function, whether used or not, is
# left undefined and refused by the linker.
#
#   cmake -DFILES=<record-files.cmake> -DCOMMANDS=<compile_commands.json> -P this
#       every record source passes
#   cmake -DFILES=... -DCOMMANDS=... -DPLANTED=<folder> -P this
#       every planted file is refused, for the header or function its first line names
#       ("// refused: <part of the header's path or of the function's name>")
#
# FILES sets RECORD_SOURCES and RECORD_HEADERS (absolute paths), SOURCE_DIR, BINARY_DIR, and
# what the records link with: RECORD_ARCHIVE (their library), RECORD_LINK_WITH (the host's
# objects and Qt's libraries), LINKER and LINK_OPTIONS (the build's).
cmake_minimum_required(VERSION 3.22)
include(${FILES})
list(REMOVE_ITEM RECORD_SOURCES "")

# One record's compile command, as words, with its object and source taken out.
function(record_command out)
    file(READ ${COMMANDS} json)
    string(JSON count LENGTH "${json}")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON command GET "${json}" ${i} command)
        if(command MATCHES "/quillonx_records\\.dir/" AND NOT command MATCHES "_autogen/mocs_compilation")
            string(JSON directory GET "${json}" ${i} directory)
            separate_arguments(words UNIX_COMMAND "${command}")
            set(kept "")
            set(skip FALSE)
            foreach(word IN LISTS words)
                if(skip)
                    set(skip FALSE)
                elseif(word MATCHES "^-(o|c|MT|MF|MQ)$")
                    set(skip TRUE)   # the word after it is the object, source or dependency file
                elseif(NOT word MATCHES "^-M")
                    list(APPEND kept "${word}")
                endif()
            endforeach()
            set(${out} "${kept}" PARENT_SCOPE)
            set(${out}_DIR "${directory}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "${COMMANDS} holds no command of the records' library")
endfunction()

# What is wrong with `source`'s includes, one line each; empty when nothing is.
function(refusals source out)
    execute_process(COMMAND ${RECORD_COMMAND} -M ${source}
        WORKING_DIRECTORY ${RECORD_COMMAND_DIR}
        RESULT_VARIABLE failed OUTPUT_VARIABLE rule ERROR_VARIABLE errors)
    if(failed)
        set(${out} "does not build with the records' include path:\n${errors}" PARENT_SCOPE)
        return()
    endif()
    # A make rule: "object: source header header \<newline> header ...", blanks in a path
    # written "\ ".
    string(REPLACE "\\ " "<blank>" rule "${rule}")
    string(REPLACE "\\\n" " " rule "${rule}")
    string(REGEX REPLACE "^[^:]*:" "" rule "${rule}")
    string(REGEX REPLACE "[ \t\r\n]+" ";" deps "${rule}")
    # Qt's include root: the folder that holds QtCore's.
    set(qt_root "")
    foreach(dep IN LISTS deps)
        if(dep MATCHES "^(.*)/QtCore/[^/]+$")
            set(qt_root "${CMAKE_MATCH_1}")
            break()
        endif()
    endforeach()
    set(found "")
    foreach(dep IN LISTS deps)
        if(dep STREQUAL "" OR dep STREQUAL source)
            continue()
        endif()
        string(REPLACE "<blank>" " " dep "${dep}")
        cmake_path(NORMAL_PATH dep)
        set(in_qt FALSE)
        if(qt_root)
            cmake_path(IS_PREFIX qt_root "${dep}" in_qt)
        endif()
        cmake_path(IS_PREFIX BINARY_DIR "${dep}" in_build)
        cmake_path(IS_PREFIX SOURCE_DIR "${dep}" in_project)
        if(in_qt)
            cmake_path(RELATIVE_PATH dep BASE_DIRECTORY "${qt_root}" OUTPUT_VARIABLE module)
            string(REGEX REPLACE "/.*" "" module "${module}")
            if(NOT module MATCHES "^Qt(Core|Gui)$")
                list(APPEND found "${dep} (the records use Qt Core and Gui only)")
            endif()
        elseif(in_build)
            cmake_path(IS_PREFIX RECORD_AUTOGEN "${dep}" own)
            if(NOT own)
                list(APPEND found "${dep} (made for another target)")
            endif()
        elseif(in_project AND NOT dep IN_LIST RECORD_HEADERS)
            list(APPEND found "${dep} (not a header of the records: RECORD_HEADERS in CMakeLists.txt)")
        endif()
    endforeach()
    list(JOIN found "\n  " text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The functions that the records' library, with `sources` beside it, calls and that nothing
# it may link with defines, one line each; empty when there are none.
function(link_refusals sources out)
    set(work "${LINK_WORK}")
    file(MAKE_DIRECTORY "${work}")
    set(main "${work}/main.cpp")
    file(WRITE "${main}" "int main() { return 0; }\n")
    set(compiled "")
    foreach(source IN LISTS sources main)
        get_filename_component(name "${source}" NAME_WE)
        set(object "${work}/${name}.o")
        execute_process(COMMAND ${RECORD_COMMAND} -c ${source} -o ${object}
            WORKING_DIRECTORY ${RECORD_COMMAND_DIR}
            RESULT_VARIABLE failed ERROR_VARIABLE errors)
        if(failed)
            file(REMOVE_RECURSE "${work}")
            set(${out} "does not build with the records' compile command:\n${errors}" PARENT_SCOPE)
            return()
        endif()
        list(APPEND compiled "${object}")
    endforeach()
    # The linker's own words are read below.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
            ${LINKER} ${LINK_OPTIONS} -o ${work}/records-alone ${compiled}
            -Wl,--whole-archive ${RECORD_ARCHIVE} -Wl,--no-whole-archive ${RECORD_LINK_WITH}
        RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    file(REMOVE_RECURSE "${work}")
    if(NOT failed)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    # "<object>: in function `Caller(Args)':" and then, for each call in it,
    # "<source>:<line>: undefined reference to `Name(Args)'", the names as written in C++.
    string(REPLACE ";" "<semicolon>" lines "${errors}")
    string(REPLACE "\n" ";" lines "${lines}")
    set(found "")
    set(caller "")
    foreach(line IN LISTS lines)
        string(REPLACE "<semicolon>" ";" line "${line}")
        if(line MATCHES "in function `(.*)':$")
            set(caller "${CMAKE_MATCH_1}")
        elseif(line MATCHES "undefined reference to `(.*)'$")
            list(APPEND found "${CMAKE_MATCH_1}, called by ${caller} (the records link Qt Core and Gui only)")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES found)
    if(NOT found)
        set(${out} "do not link alone with Qt Core and Gui:\n${output}${errors}" PARENT_SCOPE)
        return()
    endif()
    list(JOIN found "\n  " text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

record_command(RECORD_COMMAND)
set(RECORD_AUTOGEN "${BINARY_DIR}/quillonx_records_autogen")
set(failures "")
if(NOT DEFINED PLANTED)
    set(LINK_WORK "${BINARY_DIR}/records-alone")
    foreach(source IN LISTS RECORD_SOURCES)
        refusals(${source} found)
        if(found)
            string(APPEND failures "${source} reaches\n  ${found}\n")
        endif()
    endforeach()
    link_refusals("" found)
    if(found)
        string(APPEND failures "the records call\n  ${found}\n")
    endif()
    list(LENGTH RECORD_SOURCES count)
    set(passed "${count} record sources reach no window, widget or other module's header, nor any function of one")
else()
    set(LINK_WORK "${BINARY_DIR}/records-alone-planted")
    file(GLOB planted_files ${PLANTED}/*.cpp)
    if(NOT planted_files)
        message(FATAL_ERROR "no planted files in ${PLANTED}")
    endif()
    foreach(planted IN LISTS planted_files)
        file(STRINGS ${planted} first LIMIT_COUNT 1)
        if(NOT first MATCHES "^// refused: (.+)$")
            message(FATAL_ERROR "${planted} does not say what it must be refused for")
        endif()
        set(expected "${CMAKE_MATCH_1}")
        refusals(${planted} found)
        if(NOT found)
            link_refusals(${planted} found)
        endif()
        string(FIND "${found}" "${expected}" at)
        if(at LESS 0)
            string(APPEND failures "${planted} was not refused for ${expected}; the scan said:\n  ${found}\n")
        else()
            message(STATUS "${planted} refused: ${found}")
        endif()
    endforeach()
    list(LENGTH planted_files count)
    set(passed "${count} planted files refused")
endif()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${passed}")
