# The address book and the head index print: logic in bahi_core, screens in bahi_ui.
target_sources(bahi_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/addressbook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headindex.cpp
)
target_sources(bahi_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmaddressbook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AcHdIndex.cpp
)
