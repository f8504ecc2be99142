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
# "<name>:parts" fails when the program answers differently from the list
# its entries were made from.
#
# This file is used three ways, chosen by TESSARO_PARTS_ACTION:
#   list   (cmake -P, after the link) writes the program's answer to
#          TESSARO_PARTS_TAGS_FILE;
#   check  (cmake -P, the "<name>:parts" entry) compares the answer with it;
#   unset  (included by CTest through the test folder's TEST_INCLUDE_FILES)
#          registers the entries.
# The settings (TESSARO_PARTS_*) come from the file that tessaro_add_test
# generates for the program, which includes this one; CTest defines no
# CMAKE_COMMAND, so they name cmake too.

cmake_policy(VERSION 3.25)

# The program's answer to -datatags, run through its isolation wrapper (a
# _data function may make files). Sets <out_var> to the answer's text.
function(tessaro_parts_query out_var)
  execute_process(
    COMMAND ${TESSARO_PARTS_CMAKE} -E env ${TESSARO_PARTS_ENVIRONMENT}
            ${TESSARO_PARTS_LISTER} ${TESSARO_PARTS_PROGRAM} -datatags
    OUTPUT_VARIABLE answer
    ERROR_VARIABLE errors
    RESULT_VARIABLE status
    TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TESSARO_PARTS_PROGRAM} -datatags failed (${status}):\n${answer}${errors}")
  endif()
  if(NOT answer MATCHES "[^ \n]")
    message(FATAL_ERROR "${TESSARO_PARTS_PROGRAM} -datatags listed no test function:\n${errors}")
  endif()
  set(${out_var} "${answer}" PARENT_SCOPE)
endfunction()

function(tessaro_parts_write_list)
  tessaro_parts_query(answer)
  # Replaced only when it changed, so that an unchanged program keeps its
  # file (and CTest its view of it).
  file(WRITE "${TESSARO_PARTS_TAGS_FILE}.new" "${answer}")
  file(COPY_FILE "${TESSARO_PARTS_TAGS_FILE}.new" "${TESSARO_PARTS_TAGS_FILE}" ONLY_IF_DIFFERENT)
  file(REMOVE "${TESSARO_PARTS_TAGS_FILE}.new")
endfunction()

# What the entries are made from: each function once, and each row of a
# function split by rows (the rows of other functions may be made at run time,
# with random values in their names).
function(tessaro_parts_key text out_var)
  set(row_functions)
  foreach(spec IN LISTS TESSARO_PARTS_SPLIT_ROWS)
    string(REGEX REPLACE "=.*" "" function "${spec}")
    list(APPEND row_functions "${function}")
  endforeach()
  string(REPLACE ";" "<tessaro-semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(key "")
  set(last "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+ ([^ ]+))")
      set(kept "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_2 IN_LIST row_functions)
        set(kept "${line}")
      endif()
      if(NOT kept STREQUAL last)
        string(APPEND key "${kept}\n")
        set(last "${kept}")
      endif()
    elseif(NOT line STREQUAL "")
      string(APPEND key "${line}\n")
    endif()
  endforeach()
  set(${out_var} "${key}" PARENT_SCOPE)
endfunction()

function(tessaro_parts_check)
  tessaro_parts_query(now)
  file(READ "${TESSARO_PARTS_TAGS_FILE}" registered)
  tessaro_parts_key("${now}" now)
  tessaro_parts_key("${registered}" registered)
  if(NOT now STREQUAL registered)
    message(FATAL_ERROR "The test functions or rows of ${TESSARO_PARTS_PROGRAM} differ from the ones its "
                        "CTest entries were made from (${TESSARO_PARTS_TAGS_FILE}); build the program again.\n"
                        "Now:\n${now}\nRegistered:\n${registered}")
  endif()
  message(STATUS "${TESSARO_PARTS_NAME}: every test function and row has its entry")
endfunction()

# Registers one entry that fails with the given message: a program whose
# parts are unknown must not pass by running nothing.
function(tessaro_parts_fail_entry entry text)
  add_test("${entry}" ${TESSARO_PARTS_CMAKE} -E echo "${text}")
  set_tests_properties("${entry}" PROPERTIES FAIL_REGULAR_EXPRESSION "." LABELS "${TESSARO_PARTS_LABELS}")
endfunction()

# Registers an entry that runs the program with the given arguments, each
# one a bracket argument (a row's tag may hold any character).
function(tessaro_parts_add entry arguments_code)
  cmake_language(EVAL CODE
    "add_test([==[${entry}]==] \"\${TESSARO_PARTS_RUNNER}\" \"\${TESSARO_PARTS_PROGRAM}\" ${arguments_code})")
  set_tests_properties("${entry}" PROPERTIES
    TIMEOUT ${TESSARO_PARTS_TIMEOUT}
    COST ${TESSARO_PARTS_COST}
    LABELS "${TESSARO_PARTS_LABELS}"
    ENVIRONMENT "${TESSARO_PARTS_ENVIRONMENT}"
    SKIP_REGULAR_EXPRESSION "${TESSARO_PARTS_SKIP_REGEX}")
endfunction()

function(tessaro_parts_register)
  set(name "${TESSARO_PARTS_NAME}")
  if(NOT EXISTS "${TESSARO_PARTS_TAGS_FILE}")
    tessaro_parts_fail_entry("${name}"
      "${name}: no list of its test functions (${TESSARO_PARTS_TAGS_FILE}); the build writes it when it links the program (remove the program and build it)")
    return()
  endif()
  # One list item per line; a ";" in a tag stands as a mark until the
  # entry's bracket arguments are written.
  set(semicolon "<tessaro-semicolon>")
  file(READ "${TESSARO_PARTS_TAGS_FILE}" text)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  # "<class> <function>" for a function without rows, "<class> <function>
  # <tag>" for each row; global data rows (initTestCase_data) add
  # "__global__" and are not split.
  set(functions)
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^[^ ]+ ([A-Za-z_][A-Za-z0-9_]*)( (.*))?$")
      tessaro_parts_fail_entry("${name}:parts" "${name}: unreadable line in ${TESSARO_PARTS_TAGS_FILE}: ${line}")
      return()
    endif()
    set(function "${CMAKE_MATCH_1}")
    set(tag "${CMAKE_MATCH_3}")
    if(NOT function IN_LIST functions)
      list(APPEND functions "${function}")
      set(rows_${function})
    endif()
    if(NOT tag STREQUAL "")
      list(APPEND rows_${function} "${tag}")
    endif()
  endforeach()

  # SPLIT_ROWS: "<function>=<groups>", or "<function>" for one entry per row.
  set(row_functions)
  foreach(spec IN LISTS TESSARO_PARTS_SPLIT_ROWS)
    if(NOT spec MATCHES "^([A-Za-z_][A-Za-z0-9_]*)(=([0-9]+))?$")
      tessaro_parts_fail_entry("${name}:parts" "${name}: SPLIT_ROWS takes <function>[=<groups>], not ${spec}")
      return()
    endif()
    set(function "${CMAKE_MATCH_1}")
    set(groups "${CMAKE_MATCH_3}")
    set(count 0)
    if(function IN_LIST functions)
      list(LENGTH rows_${function} count)
    endif()
    if(count EQUAL 0)
      tessaro_parts_fail_entry("${name}:parts"
        "${name}: SPLIT_ROWS names ${function}, which is no test function with rows")
      return()
    endif()
    list(REMOVE_DUPLICATES rows_${function})
    foreach(tag IN LISTS rows_${function})
      if(tag MATCHES "__global__")
        tessaro_parts_fail_entry("${name}:parts" "${name}: ${function} has global data rows, which are not split")
        return()
      endif()
    endforeach()
    list(LENGTH rows_${function} count)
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
        string(APPEND arguments " [==[${function}]==]")
        math(EXPR index "${index} + 1")
      endwhile()
      tessaro_parts_add("${name}:part${group}" "${arguments}")
    endforeach()
  endif()

  foreach(function IN LISTS functions)
    if(NOT function IN_LIST row_functions)
      if(function_groups STREQUAL "")
        tessaro_parts_add("${name}:${function}" "[==[${function}]==]")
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
        list(GET rows_${function} ${index} tag)
        string(REPLACE "${semicolon}" ";" tag "${tag}")
        string(APPEND arguments " [==[${function}:${tag}]==]")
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
