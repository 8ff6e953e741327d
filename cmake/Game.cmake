# Shared helpers: one static library per engine module of src/platform/, one library for the game
# (each subsystem folder adds its sources), one test program per folder of tests/.

# -Wrestrict: GCC 12 reports false positives inside std::string at -O3.
set(GAME_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
# Clang builds only the fuzzers: its extra warnings are shown, not fatal, and it has no -Wrestrict.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(GAME_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
endif()

# game_library(<target> [DEPS <targets...>])
# Compiles every .cpp of the calling folder (recursively) into a static library.
function(game_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${GAME_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    set(scope INTERFACE)
  endif()
  target_compile_definitions(${target} ${scope}
    GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GAME_BINARY_DIR="${PROJECT_BINARY_DIR}"
    $<$<BOOL:${GAME_DEV_TOOLS}>:GAME_DEV_TOOLS=1>)
endfunction()

# game_sources(): adds every .cpp of the calling folder (recursively) to the game library.
function(game_sources)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  target_sources(game_core PRIVATE ${sources})
endfunction()

# game_test(<target> [DEPS <targets...>] [LABELS ...])
# Builds every .cpp of the calling folder into one GoogleTest program and registers its cases.
function(game_test target)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_compile_options(${target} PRIVATE ${GAME_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} game_test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    GAME_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    GAME_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt, in name order.
function(game_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# game_test_uses_asset_server(<target>): the test downloads its bundles from the packed
# asset-server folder (file://), so it is built after that folder is packed (known only once
# every folder has been read, hence deferred).
function(_game_depend_on_asset_server target)
  if(TARGET asset_server AND TARGET ${target})
    add_dependencies(${target} asset_server)
  endif()
endfunction()
function(game_test_uses_asset_server target)
  # Deferred arguments are read when the call runs: write the name in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _game_depend_on_asset_server [[${target}]])")
endfunction()
