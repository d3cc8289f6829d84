bahi_add_test(test_patterns ${CMAKE_CURRENT_LIST_DIR}/test_patterns.cpp)
bahi_add_test(test_fieldchain ${CMAKE_CURRENT_LIST_DIR}/test_fieldchain.cpp)
bahi_add_test(test_recordscreen ${CMAKE_CURRENT_LIST_DIR}/test_recordscreen.cpp)
