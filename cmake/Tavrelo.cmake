# Shared build helpers: warnings, and one test binary per source folder.

function(tavrelo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(TAVRELO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Builds <folder>/*_test.cpp into one GoogleTest binary named tests_<prefix>_<folder>,
# linked against the given libraries and registered with CTest.
function(tavrelo_folder_tests prefix folder)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  if(NOT test_sources)
    return()
  endif()
  set(target tests_${prefix}_${folder})
  add_executable(${target} ${test_sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  tavrelo_warnings(${target})
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${folder}
    PROPERTIES ENVIRONMENT "TAVRELO_TESTDATA=${CMAKE_CURRENT_SOURCE_DIR}/${folder}/testdata"
    DISCOVERY_TIMEOUT 60)
endfunction()
