# The readers of the maker's server's answers and the request bodies, on their own (model, the stored conversation
# and Qt Core), so that the fuzz build, which leaves the application out, can build them alone.
if(NOT TARGET tavrelo_backend_readers)
  include(${CMAKE_CURRENT_LIST_DIR}/../store/ChatSessionJson.cmake)
  add_library(tavrelo_backend_readers STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BackendReplies.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackendRequests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackendTexts.cpp)
  target_include_directories(tavrelo_backend_readers PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(tavrelo_backend_readers PUBLIC tavrelo_model tavrelo_chat_json Qt6::Core)
  tavrelo_warnings(tavrelo_backend_readers)
endif()
