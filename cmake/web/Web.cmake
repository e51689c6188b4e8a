# The web build, compiled by Debian's emscripten. scripts/web configures it
# with the libraries cmake/web/build-libraries.sh built for WebAssembly and
# the assets of a desktop build (the asset and sound generators run on the
# machine that builds).
set(GLAZEBERRY_WEB_LIBS "" CACHE PATH "The libraries built for WebAssembly (cmake/web/build-libraries.sh)")
set(GLAZEBERRY_ASSET_DIR "" CACHE PATH "The generated assets of a desktop build")
foreach(needed GLAZEBERRY_WEB_LIBS GLAZEBERRY_ASSET_DIR)
  if(NOT IS_DIRECTORY "${${needed}}")
    message(FATAL_ERROR "${needed} must name a folder (scripts/web sets it)")
  endif()
endforeach()

# pkg-config finds the libraries built for the browser and emscripten's GL,
# never the system's; find_package looks there too.
set(ENV{PKG_CONFIG_LIBDIR} "${GLAZEBERRY_WEB_LIBS}/lib/pkgconfig:${EMSCRIPTEN_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH ${GLAZEBERRY_WEB_LIBS})

# CMake 3.25 knows no whole-archive linking on this platform; wasm-ld takes
# GNU ld's flags (the game's panels register themselves, see game/CMakeLists.txt).
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# emcc's JavaScript optimiser needs Debian's acorn; Node 20 refuses the flag
# emcmake gives it by default and needs fetch off to run emscripten 3.1.6's
# output.
find_program(GLAZEBERRY_NODE node REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CROSSCOMPILING_EMULATOR "${GLAZEBERRY_NODE};--no-experimental-fetch")

# No exceptions are thrown or caught anywhere; memory grows as the game needs.
add_link_options("SHELL:-s ALLOW_MEMORY_GROWTH=1")
