# Include roots, one per top folder. Sources include root-relative ("engine/core/Scene.h"), so instead of the
# source tree a library gets a folder of the build tree holding symlinks to only the top folders its layer may
# include: an engine file that includes a game header does not compile. A library passes its root on to whatever
# links it; tests/ and bench/ use the source tree itself. The finer edges (engine area to engine area, subsystem
# to subsystem) are the table in docs/architecture.md, which the layercheck test reads.
set(PROJECT_LAYER_ROOTS ${PROJECT_BINARY_DIR}/include)
function(project_layer_root layer)
  file(MAKE_DIRECTORY ${PROJECT_LAYER_ROOTS}/${layer})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_LAYER_ROOTS}/${layer}/${folder} SYMBOLIC)
  endforeach()
endfunction()
project_layer_root(engine engine)
project_layer_root(game engine game)
project_layer_root(tools engine tools)
project_layer_root(apps engine game apps)
project_layer_root(fuzz engine game tools fuzz)

# project_layer(target): gives `target` the include root of the top folder whose CMakeLists.txt defines it.
function(project_layer target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${folder}")
  if(NOT IS_DIRECTORY ${PROJECT_LAYER_ROOTS}/${layer})
    message(FATAL_ERROR "${target}: no include root for the top folder '${layer}'")
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_LAYER_ROOTS}/${layer})
endfunction()

# project_library(name [SOURCES...] [LIBS ...]): one static library (an engine module, the game, a tool).
function(project_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  project_layer(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE project_warnings)
endfunction()

# In the sanitizer and fuzz builds every test, fuzz target and the game (which window tests run) links the sanitizers' default options: leaks inside
# system libraries suppressed by name (tests/sanitizer-leaks.supp), undefined behaviour a failure with its stack.
# Built in, they hold however the program is started: by ctest, by test discovery, or by hand.
if(TRUCKGAME_SANITIZE OR TRUCKGAME_FUZZ)
  add_library(project_sanitizer_options OBJECT ${PROJECT_SOURCE_DIR}/cmake/SanitizerOptions.cpp)
  target_compile_definitions(project_sanitizer_options PRIVATE
    TRUCKGAME_LEAK_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/sanitizer-leaks.supp")
else()
  add_library(project_sanitizer_options INTERFACE)
endif()

# project_test(name SOURCES... LIBS ...): one GoogleTest executable registered with ctest.
function(project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_common GTest::gtest GTest::gtest_main project_warnings
    project_sanitizer_options)
  # One value per property: the discovery script keeps only the first entry of a list.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES
    ENVIRONMENT "TRUCKGAME_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    ENVIRONMENT_MODIFICATION "TRUCKGAME_CONTENT_DIR=set:${TRUCKGAME_CONTENT_DIR}")
endfunction()

# project_bench(name SOURCES... LIBS ...): a Google Benchmark executable (built, not run by ctest).
function(project_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark project_warnings)
endfunction()
