bahi_add_test(test_taxclasses ${CMAKE_CURRENT_LIST_DIR}/test_taxclasses.cpp)
bahi_add_test(test_expenseslots ${CMAKE_CURRENT_LIST_DIR}/test_expenseslots.cpp)
