# List fillers: the rows (logic) and the widget fillers (screens).
target_sources(bahi_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fillers.cpp)
target_sources(bahi_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fillerwidgets.cpp)
