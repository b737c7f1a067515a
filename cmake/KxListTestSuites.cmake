# Read by ctest when it starts (see KxTestSuites.cmake): adds one entry per suite that the test
# binary kx_binary lists, named kx_prefix.<suite>, with the environment kx_environment.
if(NOT EXISTS "${kx_binary}")
  add_test("${kx_prefix}.NOT_BUILT" "${kx_prefix}.NOT_BUILT")
  return()
endif()
execute_process(COMMAND "${kx_binary}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  # An entry that fails with the binary's own message.
  add_test("${kx_prefix}.LISTING_FAILED" "${kx_binary}" --gtest_list_tests)
  return()
endif()
# Suite names start a line; test names are indented below them.
string(REGEX MATCHALL "\n[A-Za-z_][A-Za-z0-9_/]*\\." suites "\n${listing}")
foreach(suite IN LISTS suites)
  string(REGEX REPLACE "^\n(.*)\\.$" "\\1" suite "${suite}")
  add_test("${kx_prefix}.${suite}" "${kx_binary}" "--gtest_filter=${suite}.*" --gtest_brief=1)
  # A whole suite under the sanitizers on a busy machine may take minutes.
  set_tests_properties("${kx_prefix}.${suite}" PROPERTIES ENVIRONMENT "${kx_environment}" TIMEOUT 1200)
endforeach()
