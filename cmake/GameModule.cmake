# game_module(<target> [DEPENDS targets...])
#   One static library from the .cpp files of the calling folder; tests from its
#   tests/ folder become <target>_tests, run by ctest.
# game_layer(<target>)
#   An interface target that links every module added under the calling folder.
# game_group()
#   A folder of modules inside a layer; its modules belong to the layer.
set(GAME_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(GAME_FUZZ)
  list(REMOVE_ITEM GAME_WARNINGS -Werror)
endif()
# GCC 12 at -O3 reports overlapping copies inside std::string for "text" + std::string, and
# defaulted std::string / std::optional members of temporaries as maybe uninitialised (its
# own false positives, fixed in later releases); the other builds keep both warnings, and
# the Release build keeps -Werror.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND GAME_WARNINGS $<$<CONFIG:Release>:-Wno-restrict> $<$<CONFIG:Release>:-Wno-maybe-uninitialized>)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND GAME_WARNINGS -Wno-unknown-warning-option)
endif()

function(game_module target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;TEST_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${GAME_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY GAME_MODULES_${GAME_LAYER_NAME} ${target})

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(GAME_TESTS AND tests)
    add_executable(${target}_tests ${tests})
    target_compile_options(${target}_tests PRIVATE ${GAME_WARNINGS})
    target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_DEPENDS} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target}_tests DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "GAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()

  # fuzz/<name>.cpp becomes the libFuzzer program fuzz_<name>; tools/fuzz.sh runs it.
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*.cpp)
  if(GAME_FUZZ)
    foreach(fuzzer ${fuzzers})
      get_filename_component(name ${fuzzer} NAME_WE)
      add_executable(fuzz_${name} ${fuzzer})
      target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
      target_link_libraries(fuzz_${name} PRIVATE ${target})
      set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    endforeach()
  endif()
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt.
function(game_add_module_folders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

function(game_group)
  game_add_module_folders()
endfunction()

# Adds every module folder, then the layer target over them.
function(game_layer target)
  set(GAME_LAYER_NAME ${target})
  game_add_module_folders()
  get_property(modules GLOBAL PROPERTY GAME_MODULES_${target})
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${modules})
endfunction()
