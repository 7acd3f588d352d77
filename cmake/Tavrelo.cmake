# Shared build helpers: warnings, precompiled headers, and one test binary per source folder.

function(tavrelo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(TAVRELO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Precompiled headers built once and reused by many targets: tavrelo_pch_tests holds GoogleTest and GoogleMock,
# tavrelo_pch_tests_json adds the JSON library for the test binaries that read and write documents. A target that
# reuses one must compile with the same flags; -Winvalid-pch (an error with TAVRELO_WERROR) says when it does not.
function(tavrelo_shared_pch name)
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Compiles the precompiled header of ${name} only.\n")
  endif()
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${TAVRELO_PCH_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${ARGN})
  tavrelo_warnings(${name})
endfunction()

# Makes a target use one of the shared precompiled headers above.
function(tavrelo_use_pch target pch)
  target_precompile_headers(${target} REUSE_FROM ${pch})
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

if(TAVRELO_TESTS)
  set(TAVRELO_PCH_LIBRARIES GTest::gtest GTest::gmock)
  set(tavrelo_pch_common <algorithm> <cmath> <map> <memory> <optional> <set> <string> <string_view> <vector>
                         <gtest/gtest.h> <gmock/gmock.h>)
  tavrelo_shared_pch(tavrelo_pch_tests ${tavrelo_pch_common})
  set(TAVRELO_PCH_LIBRARIES GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
  tavrelo_shared_pch(tavrelo_pch_tests_json ${tavrelo_pch_common} <nlohmann/json.hpp>)
endif()

# Builds <folder>/*_test.cpp into one GoogleTest binary named tests_<prefix>_<folder>,
# linked against the given libraries and registered with CTest. The binary uses the shared GoogleTest header,
# or the one with the JSON library too when the folder is one of TAVRELO_JSON_TEST_FOLDERS.
function(tavrelo_folder_tests prefix folder)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  if(NOT test_sources)
    return()
  endif()
  set(target tests_${prefix}_${folder})
  add_executable(${target} ${test_sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  tavrelo_warnings(${target})
  if(folder IN_LIST TAVRELO_JSON_TEST_FOLDERS)
    tavrelo_use_pch(${target} tavrelo_pch_tests_json)
  else()
    tavrelo_use_pch(${target} tavrelo_pch_tests)
  endif()
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${folder}
    PROPERTIES ENVIRONMENT "TAVRELO_TESTDATA=${CMAKE_CURRENT_SOURCE_DIR}/${folder}/testdata"
    DISCOVERY_TIMEOUT 60)
endfunction()
