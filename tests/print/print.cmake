bahi_add_test(test_textreport ${CMAKE_CURRENT_LIST_DIR}/test_textreport.cpp)
bahi_add_test(test_reportprint ${CMAKE_CURRENT_LIST_DIR}/test_reportprint.cpp)
