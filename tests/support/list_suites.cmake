# Writes the test suites of a GoogleTest program, one a line, for the suite
# entries of the GUI tests (tests/CMakeLists.txt). Run after each link as
#   cmake -DPROGRAM=<test program> -DOUT=<file> -P list_suites.cmake
# The program lists its tests without a display (tests/support/gui_test_main.cpp).
cmake_policy(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} --gtest_list_tests
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${output}${errors}")
endif()
string(REPLACE "\r" "" output "${output}")
string(REPLACE ";" "," output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(suites "")
foreach(line ${lines})
  # A suite's line ends in a dot, perhaps with a comment on its type parameter.
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
    set(suite ${CMAKE_MATCH_1})
    if(NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND suites ${suite})
    endif()
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${PROGRAM} lists no test suites:\n${output}")
endif()
list(JOIN suites "\n" text)
file(WRITE ${OUT}.new "${text}\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
