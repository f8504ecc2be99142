# Shared build helpers for the subsystem libraries, tests and benchmarks.

include(${CMAKE_CURRENT_LIST_DIR}/TessaroTestEntries.cmake)

set(TESSARO_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Warnings are errors in CI (CI=true in the environment) or when asked for.
if("$ENV{CI}" STREQUAL "true")
  set(tessaro_werror_default ON)
else()
  set(tessaro_werror_default OFF)
endif()
option(TESSARO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ${tessaro_werror_default})
if(TESSARO_WARNINGS_AS_ERRORS)
  list(APPEND TESSARO_WARNINGS -Werror)
endif()

# Precompiled headers, one set for the libraries and one for the tests, each
# built once, by the first library (tessaro_platform) and by the test support
# library, and reused by every other target. The libraries' one holds only
# Qt Core/Network and standard headers, which no per-target definition
# (QT_GUI_LIB, ...) changes. The tests' one adds Qt Test, whose functions
# depend on QT_GUI_LIB and QT_WIDGETS_LIB: every test links Qt GUI (through
# tessaro_testsupport), and a test that links Qt Widgets builds without the
# shared header (WIDGETS in tessaro_add_test). Qt's test module defines the test's own folders for QFINDTESTDATA,
# which no test uses; the definitions differ per target and would void a
# shared header.
option(TESSARO_PRECOMPILED_HEADERS "Build with shared precompiled headers" ON)
set(TESSARO_LIBRARY_PCH
  <algorithm> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QHash> <QHostAddress> <QJsonArray>
  <QJsonDocument> <QJsonObject> <QJsonValue> <QList> <QMap> <QMutex> <QObject> <QPointer>
  <QSharedPointer> <QString> <QStringList> <QThread> <QTimer> <QUrl> <QVariant>)
set(TESSARO_TEST_PCH ${TESSARO_LIBRARY_PCH}
  <QTest> <QSignalSpy> <QCoreApplication> <QProcess> <QRegularExpression>
  <QTemporaryDir>)
set(TESSARO_PCH_OWNER_library tessaro_platform)
set(TESSARO_PCH_OWNER_test tessaro_testsupport)
if(TESSARO_PRECOMPILED_HEADERS)
  get_target_property(tessaro_test_defs Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER tessaro_test_defs EXCLUDE REGEX "^QT_TESTCASE_")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${tessaro_test_defs}")
endif()

# Test code (the tests and their support libraries) is built to find
# failures, not to run fast: -Og, and line tables (-g1) in place of full debug
# information, so backtraces keep their files and lines. That takes about
# half the compile time of -O2 -g. The code under test keeps the flags of the
# build type; a Debug build keeps full debug information everywhere.
set(TESSARO_TEST_COMPILE_OPTIONS
  $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og>
  $<$<CONFIG:RelWithDebInfo>:-g1>)

# tessaro_test_code(<target> [NO_SHARED_PCH])
# Warnings, the test code's optimisation level and (unless NO_SHARED_PCH)
# the tests' shared precompiled header for a test or a test support library.
function(tessaro_test_code target)
  cmake_parse_arguments(ARG "NO_SHARED_PCH" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${TESSARO_WARNINGS} ${TESSARO_TEST_COMPILE_OPTIONS})
  if(NOT ARG_NO_SHARED_PCH)
    tessaro_use_pch(${target} test)
  endif()
endfunction()

# tessaro_use_pch(<target> library|test)
# The owner of a set builds it; every other target reuses it.
function(tessaro_use_pch target kind)
  if(NOT TESSARO_PRECOMPILED_HEADERS)
    return()
  endif()
  if(target STREQUAL "${TESSARO_PCH_OWNER_${kind}}")
    if(kind STREQUAL "library")
      target_precompile_headers(${target} PRIVATE ${TESSARO_LIBRARY_PCH})
    else()
      target_precompile_headers(${target} PRIVATE ${TESSARO_TEST_PCH})
    endif()
  else()
    target_precompile_headers(${target} REUSE_FROM ${TESSARO_PCH_OWNER_${kind}})
  endif()
endfunction()

# tessaro_subsystem(<target> SOURCES <files...> [DEPS <libs...>])
# Builds the listed .cpp/.h files of the calling folder into one static
# library. Includes are written from the repository root ("core/errorcodes.h").
# The lists are explicit; scripts/source-lists.py updates and checks them.
function(tessaro_subsystem target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(srcs ${ARG_SOURCES})
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(NOT cpps)
    # Nothing built yet in this subsystem: an interface target keeps the
    # dependency graph in place for the code that grows here later.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  # Headers are included from the repository root; generated files (moc,
  # replicas) stay the library's own unless it publishes them.
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  target_compile_options(${target} PRIVATE ${TESSARO_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  tessaro_use_pch(${target} library)
endfunction()

# tessaro_add_test(<name> SOURCES <files...> [LIBS <libs...>] [KEYRING]
#                  [WIDGETS] [TIMEOUT <seconds>] [COST <seconds>]
#                  [LABELS <labels...>] [ENVIRONMENT <VAR=value...>]
#                  [FIXTURES_REQUIRED <fixtures...>]
#                  [SPLIT [SPLIT_GROUPS <n>] [SPLIT_ROWS <function>[=<groups>]...]])
# One Qt Test executable registered with CTest (tessaro_test_entries in
# TessaroTestEntries.cmake makes its entries). KEYRING runs it inside its own
# D-Bus session with an unlocked gnome-keyring and private HOME/XDG folders.
# WIDGETS marks a test that links Qt Widgets: Qt Test differs there, so it
# builds without the tests' shared precompiled header. ENVIRONMENT adds to
# (or overrides) the test's environment. FIXTURES_REQUIRED names CTest
# fixtures (entries with FIXTURES_SETUP) that every entry of the program
# needs: CTest runs them once, before the first of its entries.
#
# SPLIT makes each test function of a long program an entry of its own,
# "<name>:<function>", so that CTest runs them in parallel; SPLIT_ROWS splits
# a function with many slow rows into <groups> entries
# "<name>:<function>:<n>" of neighbouring rows (one entry per row without
# "=<groups>"). SPLIT_GROUPS runs the functions not split by rows in <n>
# entries "<name>:part<g>" of neighbouring functions instead of one each:
# for a program whose initTestCase costs about as much as its functions.
# The parts share the one build of the program, and each runs
# initTestCase and cleanupTestCase of its own, in its own isolation wrapper:
# a part must set up all it needs there and may run beside the other parts
# of its program. The parts come from the program's own list of functions and
# rows after every build (see TessaroTestParts.cmake), so a new function is
# never left out; a row's name may hold any character but a line end, and in
# a function split by rows it must not be empty nor begin with ":". The entry
# "<name>:parts" fails when a function or a split row has no entry.
# "ctest -L '^<name>$'" runs every part of a program.
#
# COST orders the entries: CTest starts the costliest first, so that long
# ones do not start last. Without it an entry costs its TIMEOUT, the bound
# the test was given for its length.
function(tessaro_add_test name)
  cmake_parse_arguments(ARG "KEYRING;WIDGETS;SPLIT" "TIMEOUT;COST;SPLIT_GROUPS" "SOURCES;LIBS;LABELS;ENVIRONMENT;SPLIT_ROWS;FIXTURES_REQUIRED" ${ARGN})
  # A test's QObject classes are declared in its .cpp, which includes
  # "<name>.moc" at its end. moc reads that .cpp alone: nothing in the
  # included headers changes its output, and without the include paths it
  # needs a hundredth of the time AUTOMOC's scan through every header takes.
  set(moc_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_moc)
  set(moc_files)
  foreach(source IN LISTS ARG_SOURCES)
    if(source MATCHES "\\.cpp$")
      get_filename_component(base ${source} NAME_WE)
      get_filename_component(source_path ${source} ABSOLUTE)
      add_custom_command(OUTPUT ${moc_dir}/${base}.moc
        COMMAND Qt6::moc ${source_path} -o ${moc_dir}/${base}.moc
        DEPENDS ${source_path}
        COMMENT "moc ${source}"
        VERBATIM)
      list(APPEND moc_files ${moc_dir}/${base}.moc)
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES} ${moc_files})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_include_directories(${name} PRIVATE ${moc_dir})
  target_link_libraries(${name} PRIVATE Qt6::Test tessaro_testsupport ${ARG_LIBS})
  if(ARG_WIDGETS)
    tessaro_test_code(${name} NO_SHARED_PCH)
  else()
    tessaro_test_code(${name})
  endif()
  if(ARG_KEYRING)
    set(runner ${PROJECT_SOURCE_DIR}/tests/support/run-with-keyring.sh)
  else()
    set(runner ${PROJECT_SOURCE_DIR}/tests/support/run-isolated.sh)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST ${ARG_TIMEOUT})
  endif()
  # Qt Test's own per-function watchdog (300 s) can miss the start of a
  # function that follows another at once on a loaded machine and then fire
  # inside it; the test's bound is CTest's, so the watchdog gets the same.
  math(EXPR watchdog_ms "${ARG_TIMEOUT} * 1000")
  set(environment
    QT_QPA_PLATFORM=offscreen
    TESSARO_BUILD_DIR=${PROJECT_BINARY_DIR}
    TESSARO_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    QTEST_FUNCTION_TIMEOUT=${watchdog_ms}
    ${ARG_ENVIRONMENT})
  set(split)
  if(ARG_SPLIT)
    list(APPEND split SPLIT)
  endif()
  if(ARG_SPLIT_GROUPS)
    list(APPEND split SPLIT_GROUPS ${ARG_SPLIT_GROUPS})
  endif()
  if(ARG_SPLIT_ROWS)
    list(APPEND split SPLIT_ROWS ${ARG_SPLIT_ROWS})
  endif()
  tessaro_test_entries(${name} PROGRAM $<TARGET_FILE:${name}> TARGET ${name} RUNNER ${runner}
    TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST} LABELS ${ARG_LABELS} ENVIRONMENT ${environment}
    FIXTURES_REQUIRED ${ARG_FIXTURES_REQUIRED} ${split})
endfunction()

# Adds every direct sub-folder of the calling folder that has a CMakeLists.txt,
# so that test areas and benchmarks can be added without editing a shared list.
function(tessaro_add_child_folders)
  file(GLOB children CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(dir ${child} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()
