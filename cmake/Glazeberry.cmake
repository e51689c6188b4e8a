# gb_for_this_build(VAR sources...): the sources this build compiles. A file
# X_web.cpp is the browser's: the web build takes it in place of X.cpp (when
# there is one), and the others leave it out.
function(gb_for_this_build var)
  set(kept "")
  foreach(src ${ARGN})
    string(REGEX REPLACE "\\.cpp$" "_web.cpp" web_twin "${src}")
    if(src MATCHES "_web\\.cpp$")
      if(EMSCRIPTEN)
        list(APPEND kept ${src})
      endif()
    elseif(NOT (EMSCRIPTEN AND EXISTS ${web_twin}))
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# gb_library(NAME dir DEPS ...): a static library of every .cpp under dir.
# Headers are included from the repository root ("engine/core/node.h").
function(gb_library name dir)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  gb_for_this_build(srcs ${srcs})
  if(srcs)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# gb_test(NAME SOURCES... DEPS ...): a GoogleTest executable registered with CTest.
function(gb_test name)
  # TIMEOUT: seconds a test of the suite may take (600 by default).
  # COST: about the seconds each test takes, for suites of long tests: ctest
  # starts the costly ones first even on a fresh build, which has no timings yet.
  cmake_parse_arguments(A "" "TIMEOUT;COST" "SOURCES;DEPS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  if(NOT A_COST)
    set(A_COST 0)
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(EMSCRIPTEN)
    # A suite is one run of Node: loading the program costs more than its cases.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
  else()
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${A_TIMEOUT} COST ${A_COST})
  endif()
endfunction()
