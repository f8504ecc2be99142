# The parts of a test program that CTest runs as entries of their own (SPLIT
# in tessaro_add_test): one entry per test function (or, with SPLIT_GROUPS,
# per group of neighbouring functions), or per group of rows of a function
# named in SPLIT_ROWS. Every part runs the one build of the
# program with Qt Test's "function" or "function:tag" arguments, so each part
# runs initTestCase and cleanupTestCase of its own.
#
# The parts come from the program itself, never from a list kept by hand:
# after every link the build runs "<program> -datatags" (each test function
# with its data rows) and keeps the answer beside the program. When CTest
# reads the test folder it makes the entries from that answer. A function
# added to the program is thus an entry after the next build; the entry
# "<name>:parts" asks the program and CTest again and fails when a function,
# or a row of a function split by rows, has no entry.
#
# A row's name may hold any character but a line end: brackets, "\", ";",
# quotes, spaces, any UTF-8. The answer is therefore never a CMake list: it is
# read as bytes in hex, one list item per line, and a row's name reaches
# add_test as one quoted variable reference, so that no list rule (a ";"
# splits, "[" and "]" nest, "\;" escapes) touches it. Qt Test itself cannot
# select a row whose name is empty ("function:" runs every row) or begins
# with ":" ("function::x" reads as a scoped name): a function split by rows
# must have no such row, or its program's "<name>:parts" entry fails and
# says so.
#
# This file is used three ways, chosen by TESSARO_PARTS_ACTION:
#   list   (cmake -P, after the link) writes the program's answer to
#          TESSARO_PARTS_TAGS_FILE;
#   check  (cmake -P, the "<name>:parts" entry) compares the program's answer
#          with the entries CTest has;
#   unset  (included by CTest through the test folder's TEST_INCLUDE_FILES)
#          registers the entries.
# The settings (TESSARO_PARTS_*) come from the file that tessaro_test_entries
# generates for the program, which includes this one; CTest defines no
# CMAKE_COMMAND, so they name cmake too.

cmake_policy(VERSION 3.25)

# Writes the program's answer to -datatags, byte for byte, to <file>; run
# through its isolation wrapper (a _data function may make files).
function(tessaro_parts_query file)
  execute_process(
    COMMAND ${TESSARO_PARTS_CMAKE} -E env ${TESSARO_PARTS_ENVIRONMENT}
            ${TESSARO_PARTS_LISTER} ${TESSARO_PARTS_PROGRAM} -datatags
    OUTPUT_FILE "${file}"
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    TIMEOUT 120)
  file(READ "${file}" answer)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TESSARO_PARTS_PROGRAM} -datatags failed (${status}):\n${answer}${errors}")
  endif()
  if(NOT answer MATCHES "[^ \n]")
    message(FATAL_ERROR "${TESSARO_PARTS_PROGRAM} -datatags listed no test function:\n${errors}")
  endif()
endfunction()

function(tessaro_parts_write_list)
  set(new "${TESSARO_PARTS_TAGS_FILE}.new")
  tessaro_parts_query("${new}")
  # Replaced only when it changed, so that an unchanged program keeps its
  # file (and CTest its view of it).
  file(COPY_FILE "${new}" "${TESSARO_PARTS_TAGS_FILE}" ONLY_IF_DIFFERENT)
  file(REMOVE "${new}")
endfunction()

# Reads an answer to -datatags from <file>: "<class> <function>" for a
# function without rows, "<class> <function> <row>" for each row; global data
# rows (initTestCase_data) add "__global__" and a global row. Sets, in the
# caller's scope:
#   <prefix>_functions       the test functions in the program's order;
#   <prefix>_rows_<f>        the rows of function <f>, each as "h" and its
#                            name's bytes in hex (a name as a list item);
#   <prefix>_row_<f>_<item>  the name itself;
#   <prefix>_error           what is wrong with the answer, if anything.
function(tessaro_parts_read file prefix)
  file(READ "${file}" text)
  file(READ "${file}" hex HEX)
  # One item per line: each byte's two digits and a space, and the line ends
  # ("0a ", always a whole byte) made list separators.
  string(REGEX REPLACE "(..)" "\\1 " hex "${hex}")
  string(REPLACE "0a " ";" lines "${hex}")
  string(REPLACE " " "" lines "${lines}")
  set(functions)
  set(error "")
  set(offset 0)
  foreach(line_hex IN LISTS lines)
    string(LENGTH "${line_hex}" length)
    math(EXPR length "${length} / 2")
    string(SUBSTRING "${text}" ${offset} ${length} line)
    math(EXPR offset "${offset} + ${length} + 1")
    if(length EQUAL 0)
      continue()
    endif()
    string(HEX "${line}" line_check)
    if(NOT line_check STREQUAL line_hex OR NOT line MATCHES "^[^ ]+ ([A-Za-z_][A-Za-z0-9_]*)")
      set(error "unreadable line in ${file}: ${line}")
      break()
    endif()
    set(function "${CMAKE_MATCH_1}")
    string(LENGTH "${CMAKE_MATCH_0}" head)
    if(NOT function IN_LIST functions)
      list(APPEND functions "${function}")
      set(rows_${function})
    endif()
    if(length EQUAL head)
      continue()
    endif()
    math(EXPR at "${head} * 2")
    string(SUBSTRING "${line_hex}" ${at} 2 separator)
    if(NOT separator STREQUAL "20")
      set(error "unreadable line in ${file}: ${line}")
      break()
    endif()
    math(EXPR at "${at} + 2")
    string(SUBSTRING "${line_hex}" ${at} -1 row_hex)
    math(EXPR at "${head} + 1")
    string(SUBSTRING "${line}" ${at} -1 row)
    list(APPEND rows_${function} "h${row_hex}")
    set(${prefix}_row_${function}_h${row_hex} "${row}" PARENT_SCOPE)
  endforeach()
  foreach(function IN LISTS functions)
    set(${prefix}_rows_${function} "${rows_${function}}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_functions "${functions}" PARENT_SCOPE)
  set(${prefix}_error "${error}" PARENT_SCOPE)
endfunction()

# The functions named in SPLIT_ROWS, as <out_var>.
function(tessaro_parts_row_functions out_var)
  set(functions)
  foreach(spec IN LISTS TESSARO_PARTS_SPLIT_ROWS)
    string(REGEX REPLACE "=.*" "" function "${spec}")
    list(APPEND functions "${function}")
  endforeach()
  set(${out_var} "${functions}" PARENT_SCOPE)
endfunction()

# The entries of the program that CTest has now, read from CTest's own
# listing of the test folder: sets <prefix>_entries, their names, and for
# each <prefix>_arguments_<i>, its arguments after the program, each as "h"
# and its bytes in hex, with <prefix>_argument_<item> the argument itself.
function(tessaro_parts_registered prefix)
  execute_process(
    COMMAND ${TESSARO_PARTS_CTEST} --test-dir ${TESSARO_PARTS_TESTS_DIR} -N --show-only=json-v1
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the entries of ${TESSARO_PARTS_TESTS_DIR} (${status}):\n${errors}")
  endif()
  string(JSON tests GET "${listing}" tests)
  string(JSON count LENGTH "${tests}")
  set(entries)
  set(index 0)
  while(index LESS count)
    string(JSON test GET "${tests}" ${index})
    math(EXPR index "${index} + 1")
    string(JSON entry GET "${test}" name)
    string(FIND "${entry}" "${TESSARO_PARTS_NAME}:" at)
    if(NOT at EQUAL 0 OR entry STREQUAL "${TESSARO_PARTS_NAME}:parts")
      continue()
    endif()
    list(LENGTH entries number)
    list(APPEND entries "${entry}")
    string(JSON command_length LENGTH "${test}" command)
    set(arguments)
    set(after_program FALSE)
    set(at 0)
    while(at LESS command_length)
      string(JSON argument GET "${test}" command ${at})
      math(EXPR at "${at} + 1")
      if(after_program)
        string(HEX "${argument}" argument_hex)
        list(APPEND arguments "h${argument_hex}")
        set(${prefix}_argument_h${argument_hex} "${argument}" PARENT_SCOPE)
      elseif(argument STREQUAL TESSARO_PARTS_PROGRAM)
        set(after_program TRUE)
      endif()
    endwhile()
    set(${prefix}_arguments_${number} "${arguments}" PARENT_SCOPE)
  endwhile()
  set(${prefix}_entries "${entries}" PARENT_SCOPE)
endfunction()

# The check of the entry "<name>:parts": every test function the program has
# now, and every row of a function split by rows, is an argument of exactly
# one of the program's entries, and no entry runs anything else.
function(tessaro_parts_check)
  set(answer "${TESSARO_PARTS_TAGS_FILE}.check")
  tessaro_parts_query("${answer}")
  tessaro_parts_read("${answer}" now)
  file(REMOVE "${answer}")
  if(now_error)
    message(FATAL_ERROR "${TESSARO_PARTS_NAME}: ${now_error}")
  endif()
  tessaro_parts_row_functions(row_functions)
  tessaro_parts_registered(registered)

  # What must be run, each as "h" and the hex of its argument, and how to
  # say it.
  set(wanted)
  string(HEX ":" colon)
  foreach(function IN LISTS now_functions)
    string(HEX "${function}" function_hex)
    if(function IN_LIST row_functions AND now_rows_${function})
      foreach(row IN LISTS now_rows_${function})
        string(SUBSTRING "${row}" 1 -1 row_hex)
        set(key "h${function_hex}${colon}${row_hex}")
        if(NOT key IN_LIST wanted)
          list(APPEND wanted "${key}")
          set(shown_${key} "row \"${now_row_${function}_${row}}\" of ${function}")
        endif()
      endforeach()
    else()
      list(APPEND wanted "h${function_hex}")
      set(shown_h${function_hex} "function ${function}")
    endif()
  endforeach()

  set(problems "")
  set(number 0)
  foreach(entry IN LISTS registered_entries)
    foreach(argument IN LISTS registered_arguments_${number})
      if(argument IN_LIST wanted)
        list(APPEND runs_${argument} "${entry}")
      else()
        string(APPEND problems "  entry ${entry} runs \"${registered_argument_${argument}}\", which the program does not have\n")
      endif()
    endforeach()
    math(EXPR number "${number} + 1")
  endforeach()
  foreach(key IN LISTS wanted)
    list(LENGTH runs_${key} runs)
    if(runs EQUAL 0)
      string(APPEND problems "  ${shown_${key}} has no entry\n")
    elseif(runs GREATER 1)
      string(APPEND problems "  ${shown_${key}} runs in more than one entry: ${runs_${key}}\n")
    endif()
  endforeach()
  if(NOT problems STREQUAL "")
    message(FATAL_ERROR "The CTest entries of ${TESSARO_PARTS_PROGRAM} do not match its test functions and rows "
                        "(a program changed since its last build lists them anew when built again):\n${problems}")
  endif()
  message(STATUS "${TESSARO_PARTS_NAME}: every test function and row has its entry")
endfunction()

# Registers one entry that fails with the given message: a program whose
# parts are unknown must not pass by running nothing.
function(tessaro_parts_fail_entry entry text)
  add_test("${entry}" ${TESSARO_PARTS_CMAKE} -E echo "${text}")
  set_tests_properties("${entry}" PROPERTIES FAIL_REGULAR_EXPRESSION "." LABELS "${TESSARO_PARTS_LABELS}")
endfunction()

# Registers an entry that runs the program with the given arguments:
# <arguments_code> is a row of quoted CMake arguments, each the name of a
# function or a quoted reference to a variable that holds "function:row", so
# that the row's name reaches add_test whole.
function(tessaro_parts_add entry arguments_code)
  cmake_language(EVAL CODE
    "add_test(\"\${entry}\" \"\${TESSARO_PARTS_JUDGE}\" \"\${TESSARO_PARTS_RUNNER}\" \"\${TESSARO_PARTS_PROGRAM}\" ${arguments_code})")
  set_tests_properties("${entry}" PROPERTIES
    TIMEOUT ${TESSARO_PARTS_TIMEOUT}
    COST ${TESSARO_PARTS_COST}
    LABELS "${TESSARO_PARTS_LABELS}"
    ENVIRONMENT "${TESSARO_PARTS_ENVIRONMENT}"
    FIXTURES_REQUIRED "${TESSARO_PARTS_FIXTURES_REQUIRED}"
    SKIP_RETURN_CODE ${TESSARO_PARTS_SKIP_CODE})
endfunction()

function(tessaro_parts_register)
  set(name "${TESSARO_PARTS_NAME}")
  if(NOT EXISTS "${TESSARO_PARTS_TAGS_FILE}")
    tessaro_parts_fail_entry("${name}"
      "${name}: no list of its test functions (${TESSARO_PARTS_TAGS_FILE}); the build writes it when it links the program (remove the program and build it)")
    return()
  endif()
  tessaro_parts_read("${TESSARO_PARTS_TAGS_FILE}" listed)
  if(listed_error)
    tessaro_parts_fail_entry("${name}:parts" "${name}: ${listed_error}")
    return()
  endif()
  set(functions "${listed_functions}")

  # SPLIT_ROWS: "<function>=<groups>", or "<function>" for one entry per row.
  set(row_functions)
  foreach(spec IN LISTS TESSARO_PARTS_SPLIT_ROWS)
    if(NOT spec MATCHES "^([A-Za-z_][A-Za-z0-9_]*)(=([0-9]+))?$")
      tessaro_parts_fail_entry("${name}:parts" "${name}: SPLIT_ROWS takes <function>[=<groups>], not ${spec}")
      return()
    endif()
    set(function "${CMAKE_MATCH_1}")
    set(groups "${CMAKE_MATCH_3}")
    set(rows)
    if(function IN_LIST functions)
      set(rows ${listed_rows_${function}})
    endif()
    if(NOT rows)
      tessaro_parts_fail_entry("${name}:parts"
        "${name}: SPLIT_ROWS names ${function}, which is no test function with rows")
      return()
    endif()
    list(REMOVE_DUPLICATES rows)
    foreach(row IN LISTS rows)
      set(tag "${listed_row_${function}_${row}}")
      if(tag MATCHES "__global__")
        tessaro_parts_fail_entry("${name}:parts" "${name}: ${function} has global data rows, which are not split")
        return()
      endif()
      if(tag STREQUAL "" OR tag MATCHES "^:")
        tessaro_parts_fail_entry("${name}:parts"
          "${name}: ${function} has a row named \"${tag}\", which Qt Test cannot run alone (a row's name must not be empty nor begin with \":\"): rename the row, or leave ${function} out of SPLIT_ROWS")
        return()
      endif()
    endforeach()
    set(rows_${function} "${rows}")
    list(LENGTH rows count)
    if(groups STREQUAL "" OR groups GREATER count)
      set(groups ${count})
    elseif(groups LESS 1)
      set(groups 1)
    endif()
    set(groups_${function} ${groups})
    list(APPEND row_functions "${function}")
  endforeach()

  # SPLIT_GROUPS: the functions not split by rows run in that many entries
  # "<name>:part<g>" of neighbouring functions, in the program's order, so
  # that a costly initTestCase runs a few times rather than once per
  # function.
  set(plain)
  foreach(function IN LISTS functions)
    if(NOT function IN_LIST row_functions)
      list(APPEND plain "${function}")
    endif()
  endforeach()
  list(LENGTH plain plain_count)
  set(function_groups "${TESSARO_PARTS_SPLIT_GROUPS}")
  if(NOT function_groups STREQUAL "" AND plain_count GREATER 0)
    if(NOT function_groups MATCHES "^[1-9][0-9]*$")
      tessaro_parts_fail_entry("${name}:parts" "${name}: SPLIT_GROUPS takes a number, not ${function_groups}")
      return()
    endif()
    if(function_groups GREATER plain_count)
      set(function_groups ${plain_count})
    endif()
    foreach(group RANGE 1 ${function_groups})
      math(EXPR index "${plain_count} * (${group} - 1) / ${function_groups}")
      math(EXPR end "${plain_count} * ${group} / ${function_groups}")
      set(arguments)
      while(index LESS end)
        list(GET plain ${index} function)
        string(APPEND arguments " \"${function}\"")
        math(EXPR index "${index} + 1")
      endwhile()
      tessaro_parts_add("${name}:part${group}" "${arguments}")
    endforeach()
  endif()

  foreach(function IN LISTS functions)
    if(NOT function IN_LIST row_functions)
      if(function_groups STREQUAL "")
        tessaro_parts_add("${name}:${function}" "\"${function}\"")
      endif()
      continue()
    endif()
    # Neighbouring rows stay together: of <count> rows in <groups> groups,
    # group <g> runs the rows from count*(g-1)/groups up to count*g/groups.
    list(LENGTH rows_${function} count)
    set(groups ${groups_${function}})
    foreach(group RANGE 1 ${groups})
      math(EXPR index "${count} * (${group} - 1) / ${groups}")
      math(EXPR end "${count} * ${group} / ${groups}")
      set(arguments)
      while(index LESS end)
        list(GET rows_${function} ${index} row)
        string(APPEND arguments " \"${function}:\${listed_row_${function}_${row}}\"")
        math(EXPR index "${index} + 1")
      endwhile()
      tessaro_parts_add("${name}:${function}:${group}" "${arguments}")
    endforeach()
  endforeach()

  add_test("${name}:parts" ${TESSARO_PARTS_CMAKE} -DTESSARO_PARTS_ACTION=check -P "${TESSARO_PARTS_SETTINGS_FILE}")
  set_tests_properties("${name}:parts" PROPERTIES TIMEOUT 180 COST ${TESSARO_PARTS_COST}
    LABELS "${TESSARO_PARTS_LABELS}")
endfunction()

if(TESSARO_PARTS_ACTION STREQUAL "list")
  tessaro_parts_write_list()
elseif(TESSARO_PARTS_ACTION STREQUAL "check")
  tessaro_parts_check()
else()
  tessaro_parts_register()
endif()
