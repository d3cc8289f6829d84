# The printer port and the report renderer: parsing and filling are logic, painting needs Gui.
target_sources(bahi_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/printerport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reporttemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reportfill.cpp
)
target_sources(bahi_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/reportpaint.cpp
)
