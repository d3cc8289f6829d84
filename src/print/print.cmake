# Text reports, preparing report data and the failure variants are logic; the print
# sequence with its preview and the printer choice are screens.
target_sources(bahi_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/textreport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reportdata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printvariants.cpp
)
target_sources(bahi_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/printerselect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reportcontrol.cpp
)
