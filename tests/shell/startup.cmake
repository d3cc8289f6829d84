bahi_add_test(test_startup ${CMAKE_CURRENT_LIST_DIR}/test_startup.cpp)
bahi_add_test(test_login ${CMAKE_CURRENT_LIST_DIR}/test_login.cpp)
bahi_add_test(test_menu ${CMAKE_CURRENT_LIST_DIR}/test_menu.cpp)
