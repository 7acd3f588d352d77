# The readers of the sign-in services' replies, of sign-in links and of the loopback request, on their own (Qt
# Core only), so that the fuzz build, which leaves the application out, can build them alone.
if(NOT TARGET tavrelo_identity_readers)
  add_library(tavrelo_identity_readers STATIC
    ${CMAKE_CURRENT_LIST_DIR}/IdentityReplies.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IdentityUser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SignInTexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EmailLink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackRequest.cpp)
  target_include_directories(tavrelo_identity_readers PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tavrelo_identity_readers PUBLIC Qt6::Core)
  tavrelo_warnings(tavrelo_identity_readers)
endif()
