bahi_add_test(test_dosprint ${CMAKE_CURRENT_LIST_DIR}/test_dosprint.cpp)
