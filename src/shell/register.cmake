# Users and rights, the company profile and the pick-list prompt.
target_sources(bahi_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/users.cpp
  ${CMAKE_CURRENT_LIST_DIR}/companyprofile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prompt.cpp
)
target_sources(bahi_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmPrompt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmcreatuser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditCompanyprofile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registerscreens.cpp
)
