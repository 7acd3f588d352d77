# The chat answers' inline Markdown reader on its own (Qt Core only), so that the fuzz build can build it alone.
if(NOT TARGET tavrelo_inline_markdown)
  add_library(tavrelo_inline_markdown STATIC ${CMAKE_CURRENT_LIST_DIR}/InlineMarkdown.cpp)
  target_include_directories(tavrelo_inline_markdown PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(tavrelo_inline_markdown PUBLIC Qt6::Core)
  tavrelo_warnings(tavrelo_inline_markdown)
endif()
