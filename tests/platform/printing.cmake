bahi_add_test(test_printerport ${CMAKE_CURRENT_LIST_DIR}/test_printerport.cpp)
bahi_add_test(test_reporttemplate ${CMAKE_CURRENT_LIST_DIR}/test_reporttemplate.cpp)
