# The text-print window.
target_sources(bahi_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmdosprint.cpp
)
