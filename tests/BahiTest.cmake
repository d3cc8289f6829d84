# bahi_add_test(<name> <sources...>): a screen test, one Qt Test executable run by ctest,
# headless. It links the screens (bahi_ui) and the support of both kinds.
function(bahi_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE bahi_testsupport bahi_testsupport_ui bahi_ui Qt6::Test)
  _bahi_register_test(${name})
endfunction()

# bahi_add_logic_test(<name> <sources...>): a test of logic alone. It links bahi_core and Qt
# Core only, so it cannot pass by leaning on a screen, and QTEST_MAIN makes a
# QCoreApplication.
function(bahi_add_logic_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE bahi_testsupport bahi_core Qt6::Test)
  _bahi_register_test(${name})
endfunction()

# Where the tests make their temporary folders (TMPDIR): in memory where the system has such a
# place, so that a test does not wait on the disk at each commit of its data file; empty for the
# system's default.
if(IS_DIRECTORY /dev/shm)
  set(_bahi_test_tmpdir_default /dev/shm)
endif()
set(BAHI_TEST_TMPDIR "${_bahi_test_tmpdir_default}" CACHE PATH
    "Where the tests make their temporary folders (empty: the system's default)")

function(_bahi_register_test name)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BAHI_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 600)
  if(BAHI_TEST_TMPDIR)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "TMPDIR=${BAHI_TEST_TMPDIR}")
  endif()
endfunction()
