# Tax classes and expense posting slots: logic in bahi_core, screens in bahi_ui.
target_sources(bahi_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/taxclasses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/expenseslots.cpp
)
target_sources(bahi_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/taxsetupscreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmsetupexp.cpp
)
