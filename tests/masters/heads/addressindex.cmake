# The address book and the head index print.
bahi_add_test(test_addressbook ${CMAKE_CURRENT_LIST_DIR}/test_addressbook.cpp)
bahi_add_test(test_headindex ${CMAKE_CURRENT_LIST_DIR}/test_headindex.cpp)
