# SPDX-License-Identifier: GPL-3.0-or-later
# The program's pictures, painted from their SVG sources at build time by halvix_iconrender into
# PNG files and compiled into a target as resources ":/halvix/<picture>/<width>x<height>.png" (see
# src/pictures.h). Painting them here rather than at run time keeps the program free of Qt SVG, which
# the Windows build of Qt lacks; every size it shows a picture at is painted for itself, so nothing is
# scaled on screen.
#
#   halvix_add_pictures(TARGET SOURCE_DIR dir PICTURES name:size,size... ... [EXACT name ...])
#
# Sizes are N (square) or WxH in device-independent pixels. Each picture is painted at its sizes and
# at twice them, for screens of two device pixels per pixel, except those named after EXACT, whose
# sizes are a complete ladder of their own (the program icon).
#
# The tool runs on the build machine: the target halvix_iconrender of this build, or when
# cross-compiling the one given in HALVIX_HOST_ICONRENDER (see cmake/HostTools.cmake).
function(halvix_add_pictures target)
    cmake_parse_arguments(ARG "" "SOURCE_DIR" "PICTURES;EXACT" ${ARGN})
    set(out_root ${CMAKE_CURRENT_BINARY_DIR}/pictures)
    set(files)
    foreach(entry IN LISTS ARG_PICTURES)
        if(NOT entry MATCHES "^([a-z-]+):([0-9x,]+)$")
            message(FATAL_ERROR "halvix_add_pictures: not NAME:SIZE,...: ${entry}")
        endif()
        set(name ${CMAKE_MATCH_1})
        string(REPLACE "," ";" sizes "${CMAKE_MATCH_2}")
        set(painted)
        foreach(size IN LISTS sizes)
            if(size MATCHES "^([0-9]+)x([0-9]+)$")
                set(w ${CMAKE_MATCH_1})
                set(h ${CMAKE_MATCH_2})
            else()
                set(w ${size})
                set(h ${size})
            endif()
            list(APPEND painted ${w}x${h})
            if(NOT name IN_LIST ARG_EXACT)
                math(EXPR w2 "2 * ${w}")
                math(EXPR h2 "2 * ${h}")
                list(APPEND painted ${w2}x${h2})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES painted)
        set(outputs)
        foreach(p IN LISTS painted)
            list(APPEND outputs ${out_root}/${name}/${p}.png)
        endforeach()
        set(svg ${ARG_SOURCE_DIR}/${name}.svg)
        list(JOIN painted " " painted_text)
        add_custom_command(
            OUTPUT ${outputs}
            COMMAND ${HALVIX_ICONRENDER} picture ${svg} ${out_root}/${name} ${painted}
            DEPENDS ${HALVIX_ICONRENDER_DEPENDS} ${svg}
            COMMENT "Painting ${name} at ${painted_text}"
            VERBATIM)
        list(APPEND files ${outputs})
    endforeach()
    qt_add_resources(${target} halvix PREFIX /halvix BASE ${out_root} FILES ${files})
endfunction()
