# engine_module(name SOURCES... [LIBS ...]): one static library per engine or game module.
function(project_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE project_warnings)
endfunction()

# project_test(name SOURCES... LIBS ...): one GoogleTest executable registered with ctest.
function(project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_common GTest::gtest GTest::gtest_main project_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
    "TRUCKGAME_SOURCE_DIR=${PROJECT_SOURCE_DIR};TRUCKGAME_CONTENT_DIR=${TRUCKGAME_CONTENT_DIR}")
endfunction()

# project_bench(name SOURCES... LIBS ...): a Google Benchmark executable (built, not run by ctest).
function(project_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark project_warnings)
endfunction()
