# The suites of the board's rules and of the file formats, built for the
# browser's WebAssembly and run under Node: the rules proven on the web build.
# GoogleTest comes from Debian's source package (googletest), built here.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its targets (GTest::gtest, ...) are made above: the suites' find_package finds this.
file(WRITE ${CMAKE_BINARY_DIR}/gtest-package/GTestConfig.cmake "# GoogleTest is built in this tree.\n")
set(GTest_DIR ${CMAKE_BINARY_DIR}/gtest-package CACHE PATH "" FORCE)

add_subdirectory(tests/support)
add_subdirectory(tests/engine_formats)
add_subdirectory(tests/board)
# They read the source tree and the generated assets, and write temporary
# folders: Node's own file system, not emscripten's in memory.
foreach(suite engine_formats_tests board_tests)
  target_link_options(${suite} PRIVATE "SHELL:-s NODERAWFS=1" "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s ENVIRONMENT=node")
endforeach()
