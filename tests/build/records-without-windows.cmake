# The records build without the window: no source of theirs reaches a widget header, a
# header of a Qt module other than Core and Gui, or a header of the project that is not one
# of the records', and their library calls no function of the window's side. Qt's include
# root is on the records' include path (Qt Core's headers need it), so <QtWidgets/QWidget>
# would compile, and a window header that only declares widget classes (mainwindow/PaneBatch.h)
# would too; and a shared library builds whatever its sources call, so a record that
# declares a window function itself would build, and run in every program that has the
# window: the build alone does not keep the rule.
#
# Each file is preprocessed with the records' own compile command (from the build's
# compile_commands.json), so the compiler resolves every include, however written, and
# every header those headers include. Then the records' library as built is linked into a
# program with nothing but the server's host, Qt Core, Qt Gui and the system's libraries,
# the linker told to refuse any symbol the library leaves undefined: a call of anything
# else, from any record function, through any chain of calls, whether used or not, is
# refused by name.
#
#   cmake -DFILES=<record-files.cmake> -DCOMMANDS=<compile_commands.json> -P this
#       every record source passes, and so does the records' library
#   cmake -DFILES=... -DCOMMANDS=... -DPLANTED=<folder> -P this
#       every planted file is refused, for the header or function its first line names
#       ("// refused: <part of the header's path or of the function's name>"). A file with
#       a line "// appended to: <record source>" is a call planted in that real source: the
#       library is built again with it (the source's object replaced) and checked as above.
#       Any other file is checked for its headers.
#
# FILES sets RECORD_SOURCES and RECORD_HEADERS (absolute paths), SOURCE_DIR, BINARY_DIR, and
# what the records link with: RECORD_LIBRARY (their library as built), RECORD_OBJECTS (its
# objects), RECORD_HOST (the server's host, which the program that runs them compiles in),
# RECORD_LINK_WITH (Qt's libraries), LINKER, LINK_OPTIONS and OBJDUMP (the build's).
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

# The functions that `library` calls and that nothing the records may link with defines, one
# line each; empty when there are none. A program is linked with the library, the server's
# host, Qt Gui and Qt Core, and the linker is told, not left to its defaults, to keep every
# library named (Debian's gcc passes --as-needed, which drops a library the program does not
# call, unchecked) and to refuse any library's undefined symbol. Every function of the
# library is so checked, whether anything calls it or not.
function(library_refusals library out)
    # A library the records' library names itself would be searched too, and would define
    # what it calls: only Qt Core and Gui, the C and C++ runtimes and the sanitizers' may be.
    execute_process(COMMAND ${OBJDUMP} -p ${library}
        RESULT_VARIABLE failed OUTPUT_VARIABLE headers ERROR_VARIABLE errors)
    if(failed)
        set(${out} "could not be read:\n${errors}" PARENT_SCOPE)
        return()
    endif()
    string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${headers}")
    set(found "")
    foreach(entry IN LISTS needed)
        string(REGEX REPLACE "NEEDED +" "" name "${entry}")
        if(NOT name MATCHES "^lib(Qt6Core|Qt6Gui|stdc\\+\\+|gcc_s|c|m|asan|ubsan)\\.so")
            list(APPEND found "${name}, a library they name (the records link Qt Core and Gui only)")
        endif()
    endforeach()
    if(found)
        list(JOIN found "\n  " text)
        set(${out} "${text}" PARENT_SCOPE)
        return()
    endif()
    set(work "${LINK_WORK}/program")
    file(MAKE_DIRECTORY "${work}")
    file(WRITE "${work}/main.cpp" "int main() { return 0; }\n")
    execute_process(COMMAND ${RECORD_COMMAND} -c ${work}/main.cpp -o ${work}/main.o
        WORKING_DIRECTORY ${RECORD_COMMAND_DIR}
        RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
        set(${out} "an empty program does not build with the records' compile command:\n${errors}" PARENT_SCOPE)
        return()
    endif()
    # The linker's own words are read below.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
            ${LINKER} ${LINK_OPTIONS} -o ${work}/records-alone ${work}/main.o ${RECORD_HOST}
            -Wl,--no-as-needed ${library} ${RECORD_LINK_WITH} -Wl,--no-allow-shlib-undefined
        RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    file(REMOVE_RECURSE "${work}")
    if(NOT failed)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    # "<library>: undefined reference to `Name(Args)'", the names as written in C++.
    string(REPLACE ";" "<semicolon>" lines "${errors}")
    string(REPLACE "\n" ";" lines "${lines}")
    set(found "")
    foreach(line IN LISTS lines)
        string(REPLACE "<semicolon>" ";" line "${line}")
        if(line MATCHES "undefined reference to `(.*)'$")
            list(APPEND found "${CMAKE_MATCH_1} (the records link Qt Core and Gui only)")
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

# The records' library as it would be built with `plant` appended to the record source
# `source` (relative to SOURCE_DIR): that source compiled with the records' own command, its
# object put in place of the built one, and linked as the build links the library.
function(planted_library source plant out)
    set(work "${LINK_WORK}/library")
    file(MAKE_DIRECTORY "${work}")
    get_filename_component(name "${source}" NAME)
    get_filename_component(folder "${SOURCE_DIR}/${source}" DIRECTORY)
    file(READ "${SOURCE_DIR}/${source}" text)
    file(READ "${plant}" planted)
    file(WRITE "${work}/${name}" "${text}\n${planted}")
    # Its own folder first, as for the original, whose quoted includes may name its neighbours.
    execute_process(COMMAND ${RECORD_COMMAND} -iquote ${folder} -c ${work}/${name} -o ${work}/${name}.o
        WORKING_DIRECTORY ${RECORD_COMMAND_DIR}
        RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
        message(FATAL_ERROR "${source} with ${plant} does not build with the records' compile command:\n${errors}")
    endif()
    set(objects "")
    set(replaced FALSE)
    foreach(object IN LISTS RECORD_OBJECTS)
        if(object MATCHES "/${source}\\.o$")
            set(object "${work}/${name}.o")
            set(replaced TRUE)
        endif()
        list(APPEND objects "${object}")
    endforeach()
    if(NOT replaced)
        message(FATAL_ERROR "${source} is not a source of the records' library")
    endif()
    execute_process(COMMAND ${LINKER} ${LINK_OPTIONS} -shared -o ${work}/libquillonx_records.so
            ${objects} ${RECORD_LINK_WITH}
        RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
        message(FATAL_ERROR "the records' library with ${plant} does not link:\n${errors}")
    endif()
    set(${out} "${work}/libquillonx_records.so" PARENT_SCOPE)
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
    library_refusals(${RECORD_LIBRARY} found)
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
        file(STRINGS ${planted} into REGEX "^// appended to: " LIMIT_COUNT 1)
        if(into MATCHES "^// appended to: (.+)$")
            planted_library("${CMAKE_MATCH_1}" ${planted} library)
            library_refusals(${library} found)
            file(REMOVE_RECURSE "${LINK_WORK}/library")
        else()
            refusals(${planted} found)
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
