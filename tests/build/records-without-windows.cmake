# The records build without the window: no source of theirs reaches a widget header, a
# header of a Qt module other than Core and Gui, or a header of the project that is not one
# of the records', no text of the project that they include names a class of the window's,
# and their library calls no function of the window's side. Qt's include root is on the
# records' include path (Qt Core's headers need it), so <QtWidgets/QWidget> would compile,
# and a window header that only declares widget classes (mainwindow/PaneBatch.h) would too;
# a record header may declare a widget class itself and hand it, in an inline function that
# no record calls, to the window; and a shared library builds whatever its sources call, so a
# record that declares a window function itself, strong or weak, would build, and run in
# every program that has the window: the build alone does not keep the rule.
#
# Each file is preprocessed with the records' own compile command (from the build's
# compile_commands.json), so the compiler resolves every include, however written, and
# every header those headers include; the lines that come from the project's own files are
# searched for the names of Qt Widgets' classes and of the project's classes derived from
# them. Then the records' library as built is linked into a program with nothing but the
# server's host, Qt Core, Qt Gui and the system's libraries, the linker told to refuse any
# symbol the library leaves undefined, and each weak reference it leaves is looked up in Qt
# Core, Qt Gui and the runtimes: a call of anything else, from any record function, through
# any chain of calls, whether used or not, is refused by name. A function looked up by name
# at run time (dlsym) is no call the linker sees, and nothing here can refuse it.
#
#   cmake -DFILES=<record-files.cmake> -DCOMMANDS=<compile_commands.json> -P this
#       every record source passes, and so does the records' library
#   cmake -DFILES=... -DCOMMANDS=... -DPLANTED=<folder> -P this
#       every planted file is refused, for what its first line names ("// refused: <part of
#       the header's path, of the function's name or of the window class named>"). A file
#       with a line "// appended to: <record source>" is a call planted in that real source:
#       the library is built again with it (the source's object replaced) and checked as
#       above. One "// appended to: <record header>" is planted in a copy of that real header,
#       whose text is searched for window classes. Any other file is checked for its headers
#       and the window classes it names.
#
# FILES sets RECORD_SOURCES and RECORD_HEADERS (absolute paths), SOURCE_DIR, BINARY_DIR, and
# what the records link with: RECORD_LIBRARY (their library as built), RECORD_OBJECTS (its
# objects), RECORD_HOST (the server's host, which the program that runs them compiles in),
# RECORD_LINK_WITH (Qt's libraries), LINKER, LINK_OPTIONS, OBJDUMP and NM (the build's).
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

# The preprocessor's output for the records' compile command followed by `words` in `out`;
# when it fails, what went wrong in `out`_ERRORS (empty when nothing did).
function(preprocessed words out)
    execute_process(COMMAND ${RECORD_COMMAND} ${words}
        WORKING_DIRECTORY ${RECORD_COMMAND_DIR}
        RESULT_VARIABLE failed OUTPUT_VARIABLE text ERROR_VARIABLE errors)
    set(${out} "${text}" PARENT_SCOPE)
    set(${out}_ERRORS "" PARENT_SCOPE)
    if(failed)
        set(${out}_ERRORS "exit ${failed}:\n${errors}" PARENT_SCOPE)
    endif()
endfunction()

# What is wrong with `source`'s includes, one line each; empty when nothing is.
function(refusals source out)
    preprocessed("-M;${source}" rule)
    if(rule_ERRORS)
        set(${out} "does not build with the records' include path: ${rule_ERRORS}" PARENT_SCOPE)
        return()
    endif()
    # A make rule: "object: source header header \<newline> header ...", blanks in a path
    # written "\ ".
    string(REPLACE "\\ " "<blank>" rule "${rule}")
    string(REPLACE "\\\n" " " rule "${rule}")
    string(REGEX REPLACE "^[^:]*:" "" rule "${rule}")
    string(REGEX REPLACE "[ \t\r\n]+" ";" deps "${rule}")
    set(found "")
    foreach(dep IN LISTS deps)
        if(dep STREQUAL "" OR dep STREQUAL source)
            continue()
        endif()
        string(REPLACE "<blank>" " " dep "${dep}")
        cmake_path(NORMAL_PATH dep)
        cmake_path(IS_PREFIX QT_ROOT "${dep}" in_qt)
        cmake_path(IS_PREFIX BINARY_DIR "${dep}" in_build)
        cmake_path(IS_PREFIX SOURCE_DIR "${dep}" in_project)
        if(in_qt)
            cmake_path(RELATIVE_PATH dep BASE_DIRECTORY "${QT_ROOT}" OUTPUT_VARIABLE module)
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
    window_names(${source} "" named)
    list(APPEND found ${named})
    list(JOIN found "\n  " text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The class names of Qt Widgets, and of the project's classes that derive from one however far
# down (MainWin, ListBox, Canvas...): the window's classes, which no record names.
function(window_classes out)
    get_property(known GLOBAL PROPERTY WINDOW_CLASSES SET)
    if(known)
        get_property(classes GLOBAL PROPERTY WINDOW_CLASSES)
        set(${out} "${classes}" PARENT_SCOPE)
        return()
    endif()
    # Qt installs one header named as each class; the classes Qt 6 moved to Qt Gui (QAction,
    # QShortcut...) keep a header there, and the records may use those.
    file(GLOB headers RELATIVE ${QT_ROOT}/QtWidgets ${QT_ROOT}/QtWidgets/Q*)
    set(classes "")
    foreach(name IN LISTS headers)
        if(name MATCHES "^Q[A-Za-z0-9_]+$" AND NOT EXISTS ${QT_ROOT}/QtGui/${name}
                AND NOT EXISTS ${QT_ROOT}/QtCore/${name})
            list(APPEND classes ${name})
        endif()
    endforeach()
    if(NOT classes)
        message(FATAL_ERROR "no class of Qt Widgets in ${QT_ROOT}/QtWidgets")
    endif()
    # Every class head with bases in the project's sources, as "Name=Base,Base".
    file(GLOB_RECURSE code ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
    set(heads "")
    foreach(file IN LISTS code)
        file(READ ${file} text)
        string(REGEX MATCHALL "(class|struct)[ \t\r\n]+[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*(final[ \t\r\n]*)?:[^:;{][^;{]*[{]"
            found "${text}")
        foreach(head IN LISTS found)
            string(REGEX MATCH "^(class|struct)[ \t\r\n]+([A-Za-z_][A-Za-z0-9_]*)" name "${head}")
            set(name "${CMAKE_MATCH_2}")
            string(REGEX REPLACE "^[^:]*:" "" bases "${head}")
            string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" bases "${bases}")
            list(JOIN bases "," bases)
            list(APPEND heads "${name}=${bases}")
        endforeach()
    endforeach()
    set(grown TRUE)
    while(grown)
        set(grown FALSE)
        foreach(head IN LISTS heads)
            string(REGEX REPLACE "=.*" "" name "${head}")
            string(REGEX REPLACE "^[^=]*=" "" bases "${head}")
            string(REPLACE "," ";" bases "${bases}")
            if(NOT name STREQUAL "" AND NOT name IN_LIST classes)
                foreach(base IN LISTS bases)
                    if(base IN_LIST classes)
                        list(APPEND classes ${name})
                        set(grown TRUE)
                        break()
                    endif()
                endforeach()
            endif()
        endforeach()
    endwhile()
    set_property(GLOBAL PROPERTY WINDOW_CLASSES "${classes}")
    set(${out} "${classes}" PARENT_SCOPE)
endfunction()

# The window classes that `source` (preprocessed with the records' compile command and the
# words `extra`) names in text of the project's own files, one line each. A record header that
# only declares a widget class, or whose inline function takes a widget and calls the window,
# compiles without Qt Widgets and, called by no record, leaves the records' library as it was:
# it is refused here, by name, wherever in the project's text the name stands but in a comment
# or a literal.
function(window_names source extra out)
    preprocessed("${extra};-E;${source}" text)
    if(text_ERRORS)
        set(${out} "${source} does not preprocess with the records' compile command: ${text_ERRORS}" PARENT_SCOPE)
        return()
    endif()
    window_classes(classes)
    # The preprocessor's line markers (# <line> "<file>" <flags>) tell which file the lines
    # after each come from: the text is cut at each into a list.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "<open>" text "${text}")
    string(REPLACE "]" "<close>" text "${text}")
    string(REGEX REPLACE "\n(# [0-9]+ \")" ";\\1" segments "\n${text}")
    set(found "")
    foreach(segment IN LISTS segments)
        if(NOT segment MATCHES "^# [0-9]+ \"([^\"]*)\"")
            continue()
        endif()
        set(file "${CMAKE_MATCH_1}")
        string(MD5 key "${file}")
        if(NOT DEFINED own_${key})
            set(own FALSE)
            set(path "${file}")
            if(NOT file MATCHES "^<")   # <built-in>, <command-line>
                cmake_path(NORMAL_PATH path)
                cmake_path(IS_PREFIX SOURCE_DIR "${path}" own)
                if(NOT own)
                    cmake_path(IS_PREFIX BINARY_DIR "${path}" own)
                endif()
            endif()
            set(own_${key} ${own})
            set(path_${key} "${path}")
        endif()
        if(NOT own_${key})
            continue()
        endif()
        string(FIND "${segment}" "\n" start)
        if(start LESS 0)
            continue()
        endif()
        string(SUBSTRING "${segment}" ${start} -1 body)
        string(REGEX REPLACE "\"([^\"\\\n]|\\\\.)*\"" "" body "${body}")
        string(REGEX REPLACE "'([^'\\\n]|\\\\.)*'" "" body "${body}")
        string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${body}")
        list(REMOVE_DUPLICATES words)
        foreach(word IN LISTS words)
            if(word IN_LIST classes)
                list(APPEND found "${path_${key}} names ${word}, a class of the window's (the records know none)")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES found)
    set(${out} "${found}" PARENT_SCOPE)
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
    if(NOT found)
        weak_refusals(${library} found)
    endif()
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

# The weak references of `library` that neither Qt Core, Qt Gui nor the runtimes define, one
# line each; empty when there are none. A weak reference links whether anything defines it or
# not, so --no-allow-shlib-undefined lets it by, and at run time it takes the definition of
# the program that loads the library: the window's function, in the client. The only others
# let by are the hooks that the compiler's start-up code leaves weak in every library, by name.
function(weak_refusals library out)
    execute_process(COMMAND ${NM} -D --undefined-only ${library}
        RESULT_VARIABLE failed OUTPUT_VARIABLE symbols ERROR_VARIABLE errors)
    execute_process(COMMAND ${NM} -D -C --undefined-only ${library} OUTPUT_VARIABLE written)
    if(failed)
        set(${out} "could not be read:\n${errors}" PARENT_SCOPE)
        return()
    endif()
    # "<blanks> w <symbol>[@<version>]", in the same order demangled.
    string(REGEX MATCHALL "[ \t][wv] [^\n]+" weak "${symbols}")
    string(REGEX MATCHALL "[ \t][wv] [^\n]+" weak_written "${written}")
    list(LENGTH weak count)
    if(count EQUAL 0)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    # Profiling's and transactional memory's hooks, which crtbegin and the compiler leave in
    # every library.
    set(hooks __gmon_start__ _ITM_registerTMCloneTable _ITM_deregisterTMCloneTable
        _Jv_RegisterClasses)
    # What Qt Core, Qt Gui and the runtimes the library loads define: "\n<symbol>@...".
    execute_process(COMMAND ldd ${library} OUTPUT_VARIABLE loaded)
    string(REGEX MATCHALL "/[^ \t\n]*/(libQt6Core|libQt6Gui|libstdc\\+\\+|libgcc_s|libc|libm|libasan|libubsan|ld-linux[^/ ]*)\\.so[^ \t\n]*"
        libraries "${loaded}")
    set(defined "")
    foreach(runtime IN LISTS libraries)
        execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${runtime}
            OUTPUT_VARIABLE names)
        string(APPEND defined "\n${names}")
    endforeach()
    string(REGEX REPLACE "@[^\n]*" "" defined "${defined}\n")
    set(found "")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        list(GET weak ${i} symbol)
        string(REGEX REPLACE "^[ \t][wv] ([^@]+).*$" "\\1" symbol "${symbol}")
        string(FIND "${defined}" "\n${symbol}\n" at)
        if(at LESS 0 AND NOT symbol IN_LIST hooks)
            list(GET weak_written ${i} name)
            string(REGEX REPLACE "^[ \t][wv] ([^@]+).*$" "\\1" name "${name}")
            list(APPEND found "${name} (a weak reference: the records link Qt Core and Gui only)")
        endif()
    endforeach()
    if(found AND NOT libraries)
        set(found "nothing of Qt Core, Qt Gui or the runtimes is loaded with it:\n${loaded}")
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

# The window classes that the record header `header` (relative to SOURCE_DIR) names with
# `plant` appended to it: a copy of it, preprocessed with the records' own command.
function(planted_header header plant out)
    if(NOT "${SOURCE_DIR}/${header}" IN_LIST RECORD_HEADERS)
        message(FATAL_ERROR "${header} is not a header of the records")
    endif()
    set(work "${LINK_WORK}/header")
    file(MAKE_DIRECTORY "${work}")
    get_filename_component(name "${header}" NAME)
    get_filename_component(folder "${SOURCE_DIR}/${header}" DIRECTORY)
    file(READ "${SOURCE_DIR}/${header}" text)
    file(READ "${plant}" planted)
    file(WRITE "${work}/${name}" "${text}\n${planted}")
    window_names("${work}/${name}" "-x;c++;-iquote;${folder}" found)
    file(REMOVE_RECURSE "${work}")
    list(JOIN found "\n  " text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

record_command(RECORD_COMMAND)
# Qt's include root: the folder that holds Qt Core's headers, on the records' include path.
set(QT_ROOT "")
foreach(word IN LISTS RECORD_COMMAND)
    if(word MATCHES "^(-I|-isystem)?(.*)/QtCore/?$")
        set(QT_ROOT "${CMAKE_MATCH_2}")
        break()
    endif()
endforeach()
if(NOT QT_ROOT)
    message(FATAL_ERROR "the records' compile command names no folder of Qt Core's headers")
endif()
cmake_path(NORMAL_PATH QT_ROOT)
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
    set(passed "${count} record sources reach no window, widget or other module's header, name no window class and call nothing but the host, Qt Core, Qt Gui and the runtimes")
else()
    set(LINK_WORK "${BINARY_DIR}/records-alone-planted")
    file(GLOB planted_files ${PLANTED}/*.cpp ${PLANTED}/*.h)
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
        if(into MATCHES "^// appended to: (.+\\.h)$")
            planted_header("${CMAKE_MATCH_1}" ${planted} found)
        elseif(into MATCHES "^// appended to: (.+)$")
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
