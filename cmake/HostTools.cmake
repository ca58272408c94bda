# SPDX-License-Identifier: GPL-3.0-or-later
# halvix_iconrender paints the pictures at build time, so it must run on the build machine. A native
# build builds it as one of its own targets (tools/CMakeLists.txt). A cross build (for Windows with
# mingw-w64) takes the one named in HALVIX_HOST_ICONRENDER, or builds tools/host with the build
# machine's compiler and Qt as a project of its own inside this build folder.
#
# Sets HALVIX_ICONRENDER (the command) and HALVIX_ICONRENDER_DEPENDS (what a step that runs it
# depends on).
if(NOT CMAKE_CROSSCOMPILING)
    set(HALVIX_ICONRENDER halvix_iconrender)
    set(HALVIX_ICONRENDER_DEPENDS halvix_iconrender)
    return()
endif()

set(HALVIX_HOST_ICONRENDER "" CACHE FILEPATH
    "halvix_iconrender built for the build machine; empty: build it in this build folder")
if(HALVIX_HOST_ICONRENDER)
    set(HALVIX_ICONRENDER ${HALVIX_HOST_ICONRENDER})
    set(HALVIX_ICONRENDER_DEPENDS ${HALVIX_HOST_ICONRENDER})
    return()
endif()

include(ExternalProject)
set(host_dir ${CMAKE_BINARY_DIR}/host-tools)
# No toolchain file and no cross settings reach this project: it is configured as for the build
# machine, finding its Qt (with Qt SVG) where that machine's CMake looks by default.
ExternalProject_Add(halvix_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/host
    BINARY_DIR ${host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${host_dir}/halvix_iconrender
    # Rebuilt when iconrender.cpp changes.
    BUILD_ALWAYS ON)
set(HALVIX_ICONRENDER ${host_dir}/halvix_iconrender)
set(HALVIX_ICONRENDER_DEPENDS halvix_host_tools ${host_dir}/halvix_iconrender)
