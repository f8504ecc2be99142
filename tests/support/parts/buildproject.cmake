# Configures and builds the parts project (project/) anew in its folder, once
# for every entry of tst_testparts (the CTest fixture entry
# "tst_testparts-project" runs it):
#   cmake -DSOURCE=<project/> -DBUILD=<folder> -DGENERATOR=<generator>
#         [-DMAKE_PROGRAM=<program>] -DFIXTURE=<the parts fixture program>
#         -P buildproject.cmake
cmake_minimum_required(VERSION 3.25)
foreach(setting IN ITEMS SOURCE BUILD GENERATOR FIXTURE)
  if(NOT DEFINED ${setting} OR "${${setting}}" STREQUAL "")
    message(FATAL_ERROR "buildproject.cmake needs -D${setting}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${BUILD}")
set(configure -S "${SOURCE}" -B "${BUILD}" -G "${GENERATOR}" "-DTESSARO_PARTS_FIXTURE=${FIXTURE}")
if(NOT "${MAKE_PROGRAM}" STREQUAL "")
  list(APPEND configure "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" ${configure} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the parts project did not configure (${status})")
endif()
# The build lists the parts of every registration.
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the parts project did not build (${status})")
endif()
