# One CTest entry per GoogleTest suite of a test binary, named <binary>.<suite>, listed from the
# binary when ctest starts. Starting a test process (the sanitizers, the GL driver, the leak
# check at exit) costs more than most tests, so a suite shares one. An entry prints only what
# failed (the failing tests' messages and names); run the binary with --gtest_filter for one
# test.
#   kx_add_test_suites(TARGET [ENVIRONMENT VAR=VALUE...])

set(KX_LIST_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/KxListTestSuites.cmake)

function(kx_add_test_suites target)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(kx_binary \"$<TARGET_FILE:${target}>\")
set(kx_prefix \"${target}\")
set(kx_environment \"${ARG_ENVIRONMENT}\")
include(\"${KX_LIST_TEST_SUITES_SCRIPT}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
