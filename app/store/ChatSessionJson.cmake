# The stored form of a conversation on its own (model core and Qt Core), so that the fuzz build, which leaves the
# application out, can build it alone.
if(NOT TARGET tavrelo_chat_json)
  add_library(tavrelo_chat_json STATIC ${CMAKE_CURRENT_LIST_DIR}/ChatSessionJson.cpp)
  target_include_directories(tavrelo_chat_json PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tavrelo_chat_json PUBLIC tavrelo_model Qt6::Core)
  tavrelo_warnings(tavrelo_chat_json)
endif()
