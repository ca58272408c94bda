# SPDX-License-Identifier: GPL-3.0-or-later
# The DLLs that programs built with mingw-w64 and Qt need beside them on Windows, found in the Qt
# and the compiler this build uses: Qt's own DLLs, the platform plugin (plugins are loaded at run
# time from folders beside the program), the Windows style, and the C++ run time of mingw-w64, on
# which the Qt DLLs depend as well. No image format plugin: PNG, the only format the program reads
# (its pictures), is built into Qt Gui.
#
# The build copies them beside its programs (target halvix_windows_runtime), together with what the
# tests need on top (Qt Test, the offscreen platform), so that the build folder runs under wine or
# on Windows as it is. The install rules put the programs' own set beside the installed programs.
# A build with MSVC uses windeployqt instead (README).

# The mingw-w64 run time, stripped of its debugging symbols on the way (libstdc++-6.dll is 23 MB as
# Debian ships it, 2 MB stripped; the Qt DLLs come stripped already).
set(runtime_dir ${CMAKE_BINARY_DIR}/mingw-runtime)
set(dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(path "${path}" ABSOLUTE)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know ${dll}")
    endif()
    add_custom_command(OUTPUT ${runtime_dir}/${dll}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${runtime_dir}
                       COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${runtime_dir}/${dll} ${path}
                       DEPENDS ${path} VERBATIM)
    list(APPEND dlls ${runtime_dir}/${dll})
endforeach()
list(APPEND dlls $<TARGET_FILE:Qt6::Core>)
set(platforms)
set(styles)
if(TARGET halvix)
    list(APPEND dlls $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
    list(APPEND platforms $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
    list(APPEND styles $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)
endif()

set(test_dlls)
set(test_platforms)
if(HALVIX_TESTS)
    list(APPEND test_dlls $<TARGET_FILE:Qt6::Test>)
    if(TARGET halvix)
        list(APPEND test_platforms $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>)
    endif()
endif()

set(out ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
if(NOT out)
    set(out ${CMAKE_BINARY_DIR})
endif()
set(copy_commands COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} ${test_dlls} ${out})
if(platforms OR test_platforms)
    list(APPEND copy_commands
         COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/platforms ${out}/styles
         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platforms} ${test_platforms} ${out}/platforms
         COMMAND ${CMAKE_COMMAND} -E copy_if_different ${styles} ${out}/styles)
endif()
add_custom_target(halvix_windows_runtime ALL ${copy_commands}
                  DEPENDS ${runtime_dir}/libstdc++-6.dll ${runtime_dir}/libgcc_s_seh-1.dll
                          ${runtime_dir}/libwinpthread-1.dll
                  COMMENT "Copying the Qt and mingw-w64 DLLs beside the programs" VERBATIM)

install(FILES ${dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
if(platforms)
    install(FILES ${platforms} DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
    install(FILES ${styles} DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
endif()
