bahi_add_test(test_fillers ${CMAKE_CURRENT_LIST_DIR}/test_fillers.cpp)
