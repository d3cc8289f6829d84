# Start-up, main form and menu, company and year, login; the screen registry.
target_sources(bahi_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/companychoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/login.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
)
target_sources(bahi_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/screenregistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compseledialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instfyrselection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmlogin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmlogin1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/welcomescreen.cpp
)

# Screens register themselves with the screen registry from their own .cpp files
# (BAHI_REGISTER_SCREEN). Nothing else refers to such a file, so the program must link every
# object of bahi_ui, not only those it calls into. The program's target is defined after the
# subsystem folders, hence the deferred call at the end of the top folder.
function(bahi_link_all_screens)
  target_link_options(bahi PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:bahi_ui> -Wl,--no-whole-archive")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL bahi_link_all_screens)
