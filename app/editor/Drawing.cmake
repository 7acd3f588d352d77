# What the editor draws without a window or OpenGL: the plan painter on its canvas, the 3D view's scene content
# (solid entities, their realistic facets, the terrain and its groves), the top bar's lines and the few screen
# helpers they use. The editor links it; the fuzz build, which leaves the application out, builds it alone.
set(editor_drawing_sources
  ${CMAKE_CURRENT_LIST_DIR}/plan/AreaCut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/BadgePlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/Canvas2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanBackground.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanFurniture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanLabels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanLabelsFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanMarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanOpenings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanOverlays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanPalette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanWalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/PlanZones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/QPainterCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plan/Viewport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view3d/Groves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view3d/LowPoly.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view3d/Realism.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view3d/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view3d/SolidEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view3d/Terrain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chrome/FittedText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chrome/TopBarTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Formatters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/KindLabels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/ShownText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/TextStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/Theme.cpp)
if(NOT TARGET tavrelo_editor_drawing)
  add_library(tavrelo_editor_drawing STATIC ${editor_drawing_sources})
  target_include_directories(tavrelo_editor_drawing PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(tavrelo_editor_drawing PUBLIC tavrelo_model Qt6::Gui Qt6::Widgets)
  # The painter reads the display options; without the store (the fuzz build) their one source comes alone.
  if(TARGET tavrelo_store)
    target_link_libraries(tavrelo_editor_drawing PUBLIC tavrelo_store)
  else()
    target_sources(tavrelo_editor_drawing PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../store/DisplayOptions.cpp)
  endif()
  set_target_properties(tavrelo_editor_drawing PROPERTIES AUTOMOC ON)
  tavrelo_warnings(tavrelo_editor_drawing)
endif()
