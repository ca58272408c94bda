# SPDX-License-Identifier: GPL-3.0-or-later
# The build's facts, generated once for every part that needs them: the header halvixbuild.h (the
# version) and the Windows manifests of halvix.exe and halvix-doc.exe, which carry the version too.
# halvix_write_build_info(OUT_DIR VERSION) writes them all into OUT_DIR.
set(HALVIX_BUILD_INFO_DIR ${CMAKE_CURRENT_LIST_DIR})
set(HALVIX_WINDOWS_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src/window/resources/windows)
set(HALVIXDOC_WINDOWS_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src/halvix-doc/windows)

function(halvix_write_build_info out_dir version)
    if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
        message(FATAL_ERROR "A version is major.minor.patch, not ${version}")
    endif()
    set(HALVIX_VERSION ${version})
    set(HALVIX_VERSION_MAJOR ${CMAKE_MATCH_1})
    set(HALVIX_VERSION_MINOR ${CMAKE_MATCH_2})
    set(HALVIX_VERSION_PATCH ${CMAKE_MATCH_3})
    set(HALVIX_VERSION_QUAD ${version}.0)
    configure_file(${HALVIX_BUILD_INFO_DIR}/halvixbuild.h.in ${out_dir}/halvixbuild.h @ONLY)
    configure_file(${HALVIX_WINDOWS_RESOURCE_DIR}/halvix.manifest.in ${out_dir}/halvix.manifest @ONLY)
    configure_file(${HALVIXDOC_WINDOWS_RESOURCE_DIR}/halvix-doc.manifest.in ${out_dir}/halvix-doc.manifest @ONLY)
endfunction()
