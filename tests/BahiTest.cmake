# bahi_add_test(<name> <sources...>): one Qt Test executable run by ctest, headless.
function(bahi_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE bahi_testsupport bahi_ui Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BAHI_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()
