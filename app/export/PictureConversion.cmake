# The picture conversions on their own (Qt Gui and QtPdf, nothing else of the application), so that the fuzz
# build, which leaves the application out, can build them alone.
if(NOT TARGET tavrelo_export_pictures)
  add_library(tavrelo_export_pictures STATIC ${CMAKE_CURRENT_LIST_DIR}/PictureConversion.cpp)
  target_include_directories(tavrelo_export_pictures PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(tavrelo_export_pictures PUBLIC Qt6::Gui Qt6::Pdf)
  tavrelo_warnings(tavrelo_export_pictures)
endif()
