# The reader of the geocoder's answers on its own (Qt Core only), so that the fuzz build can build it alone.
if(NOT TARGET tavrelo_map_readers)
  add_library(tavrelo_map_readers STATIC ${CMAKE_CURRENT_LIST_DIR}/GeocoderAnswer.cpp)
  target_include_directories(tavrelo_map_readers PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(tavrelo_map_readers PUBLIC Qt6::Core)
  tavrelo_warnings(tavrelo_map_readers)
endif()
