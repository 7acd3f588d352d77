# Shared build helpers: warnings, precompiled headers, and one test binary per source folder.

function(tavrelo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(TAVRELO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Test code (never the libraries it tests) builds at -O1 with line tables only in RelWithDebInfo: that takes a
# third off its compile time, and a failing test is read from its message and its backtrace. Set
# TAVRELO_FULL_TEST_DEBUG=ON to debug test code with its variables.
option(TAVRELO_FULL_TEST_DEBUG "Build test code with the build type's own optimisation and debug flags" OFF)
function(tavrelo_test_options target)
  if(NOT TAVRELO_FULL_TEST_DEBUG)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)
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
  if(name MATCHES "^tavrelo_pch_tests")
    tavrelo_test_options(${name})
  endif()
endfunction()

# Makes a target use one of the shared precompiled headers above.
function(tavrelo_use_pch target pch)
  target_precompile_headers(${target} REUSE_FROM ${pch})
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# The standard headers most model sources include, for the model libraries (tavrelo_pch_model), and with the JSON
# library for the folders that read and write it (tavrelo_pch_model_json).
set(tavrelo_pch_standard <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <set>
                         <string> <string_view> <utility> <vector>)
set(TAVRELO_PCH_LIBRARIES "")
tavrelo_shared_pch(tavrelo_pch_model ${tavrelo_pch_standard})
set(TAVRELO_PCH_LIBRARIES nlohmann_json::nlohmann_json)
tavrelo_shared_pch(tavrelo_pch_model_json ${tavrelo_pch_standard} <nlohmann/json.hpp>)

if(TAVRELO_TESTS)
  set(TAVRELO_PCH_LIBRARIES GTest::gtest GTest::gmock)
  set(tavrelo_pch_common ${tavrelo_pch_standard} <gtest/gtest.h> <gmock/gmock.h>)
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
  tavrelo_test_options(${target})
  # Test files share most of what they instantiate (GoogleTest, the JSON library, the model's types): compiled
  # a few at a time, each instantiation is made once per batch instead of once per file.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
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
