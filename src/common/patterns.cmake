# The entry-screen patterns: mode tables, record keys and find text (logic), and the screen
# bases and field helpers (widgets).
target_sources(bahi_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/screenmodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recordkeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/findtext.cpp
)
target_sources(bahi_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/modetoolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recordscreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listmaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fieldchain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/findbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fieldhelpers.cpp
)
