# SPDX-License-Identifier: GPL-3.0-or-later
# Installation, the Debian package and the Windows installer. Included from the top-level
# CMakeLists.txt after every target is defined, so that it can tell which programs this build has.
#
#   cmake --install build --prefix /usr    the programs, the desktop entry, the icons, the MIME type,
#                                           the AppStream metadata, the manual pages, the guide
#   cd build && cpack                       halvix_<version>_<arch>.deb (on Linux),
#                                           Halvix-<version>-win64.exe (for Windows, with NSIS)
include(GNUInstallDirs)

# Who signs the Debian package and its changelog. The default is a placeholder on the reserved .invalid
# domain: lintian accepts its form, but a package for others to install should name a real person.
set(HALVIX_PACKAGE_MAINTAINER "Halvix maintainers <maintainers@halvix.invalid>" CACHE STRING
    "Maintainer of the Debian package, as: Name <user@host.domain>")
if(NOT HALVIX_PACKAGE_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ .]+>$")
    message(FATAL_ERROR
        "HALVIX_PACKAGE_MAINTAINER must read Name <user@host.domain>, not '${HALVIX_PACKAGE_MAINTAINER}'")
endif()
# The project's web address: the AppStream metadata point to it and to the screenshot published beside
# it (docs/screenshots/). The default is a placeholder on the reserved example.org domain.
set(HALVIX_HOMEPAGE "https://halvix.example.org" CACHE STRING
    "The project's web address, without a trailing /")
# The AppStream component id. It names the component in software centres for good, so it never changes.
set(HALVIX_APPSTREAM_ID io.github.halvix.Halvix)
# Not CMAKE_INSTALL_DOCDIR: Debian looks for the documents under the package's name, which is lower case.
set(HALVIX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/halvix)

set(HALVIX_ICON_SVG "${PROJECT_SOURCE_DIR}/src/window/resources/halvix.svg")
# The same picture drawn for 16 to 24 pixels.
set(HALVIX_SMALL_ICON_SVG "${PROJECT_SOURCE_DIR}/src/window/resources/halvix-small.svg")
set(HALVIX_ICON_SIZES 16 20 24 32 40 48 64 256)

foreach(program halvix halvix-doc)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
        # The programs use only the system's libraries; a run path into the prefix (which Qt's
        # project setup adds) would only widen the search.
        if(UNIX AND NOT APPLE)
            set_target_properties(${program} PROPERTIES INSTALL_RPATH "")
        endif()
    endif()
endforeach()

# On Windows the DLLs go beside the programs.
if(WIN32 AND MINGW)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsRuntime.cmake)
endif()

# Desktop integration: the menu entry, the icon in every size of the hicolor theme, and the MIME type
# that names .rdz files "Halvix Document". Debian's triggers refresh the icon, desktop and MIME caches.
if(TARGET halvix AND UNIX AND NOT APPLE)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/halvix.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/halvix-mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME halvix.xml)
    install(FILES ${HALVIX_ICON_SVG}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME halvix.svg)

    # The bitmaps are painted from the SVG at build time by a tool of this build, so the repository
    # keeps one source for the picture.
    set(icon_dir ${CMAKE_BINARY_DIR}/icons)
    set(icon_pngs)
    foreach(size IN LISTS HALVIX_ICON_SIZES)
        list(APPEND icon_pngs ${icon_dir}/${size}x${size}/halvix.png)
        install(FILES ${icon_dir}/${size}x${size}/halvix.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_command(
        OUTPUT ${icon_pngs}
        COMMAND halvix_iconrender png ${HALVIX_ICON_SVG} ${HALVIX_SMALL_ICON_SVG} ${icon_dir} ${HALVIX_ICON_SIZES}
        DEPENDS halvix_iconrender ${HALVIX_ICON_SVG} ${HALVIX_SMALL_ICON_SVG}
        COMMENT "Painting the program icon"
        VERBATIM)
    add_custom_target(halvix_icons ALL DEPENDS ${icon_pngs})

    # Software centres find the program through its AppStream metadata; the launchable names the
    # desktop entry, which keeps its short name.
    configure_file(${PROJECT_SOURCE_DIR}/packaging/halvix.metainfo.xml.in
                   ${CMAKE_BINARY_DIR}/packaging/${HALVIX_APPSTREAM_ID}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${HALVIX_APPSTREAM_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The documents: licence terms, changelog, manual pages, the author's guide, and the shell completion.
# Debian wants the changelog and the manual pages compressed with gzip -9n: no name and no time stamp
# in the header, so that two builds of the same sources give the same bytes.
if(UNIX AND NOT APPLE)
    find_program(HALVIX_GZIP gzip REQUIRED)
    set(doc_build_dir ${CMAKE_BINARY_DIR}/doc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${doc_build_dir}/changelog @ONLY)
    set(gzipped)
    macro(halvix_gzip source name)
        add_custom_command(
            OUTPUT ${doc_build_dir}/${name}.gz
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${doc_build_dir}/gz/${name}
            COMMAND ${HALVIX_GZIP} -9nf ${doc_build_dir}/gz/${name}
            COMMAND ${CMAKE_COMMAND} -E rename ${doc_build_dir}/gz/${name}.gz ${doc_build_dir}/${name}.gz
            DEPENDS ${source}
            VERBATIM)
        list(APPEND gzipped ${doc_build_dir}/${name}.gz)
    endmacro()

    halvix_gzip(${doc_build_dir}/changelog changelog)
    install(FILES ${doc_build_dir}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
            DESTINATION ${HALVIX_DOC_DIR})
    foreach(program halvix halvix-doc)
        if(TARGET ${program})
            halvix_gzip(${PROJECT_SOURCE_DIR}/docs/${program}.1 ${program}.1)
            install(FILES ${doc_build_dir}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
        endif()
    endforeach()
    add_custom_target(halvix_docs ALL DEPENDS ${gzipped})

    if(TARGET halvix)
        install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.html DESTINATION ${HALVIX_DOC_DIR})
        # Registers the guide with Debian's doc-base. Its paths are the package's (/usr): doc-base reads
        # only /usr/share/doc-base, so under another prefix the file is inert.
        install(FILES ${PROJECT_SOURCE_DIR}/packaging/halvix-guide.doc-base
                DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base RENAME halvix-guide)
    endif()
    if(TARGET halvix-doc)
        install(FILES ${PROJECT_SOURCE_DIR}/packaging/halvix-doc.bash-completion
                DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME halvix-doc)
    endif()
elseif(WIN32)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
endif()

# The packages: an installer on Windows (cmake/WindowsInstaller.cmake), the Debian package elsewhere.
set(CPACK_PACKAGE_NAME halvix)
set(CPACK_PACKAGE_VENDOR "Halvix")
set(CPACK_PACKAGE_CONTACT "${HALVIX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Prepares riddle documents for a word-guessing game")
# Kept in a file with short lines: CPack copies the lines as they are, and Debian wants them within 80
# columns.
set(CPACK_PACKAGE_DESCRIPTION_FILE "${PROJECT_SOURCE_DIR}/packaging/description.txt")
set(CPACK_STRIP_FILES ON)
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.cmake)
else()
    # The Debian package. Its dependencies are what dpkg-shlibdeps (package dpkg-dev) finds in the
    # programs, with versions (Qt Core, Gui, Widgets and Print Support among them; not Qt Svg, since the
    # pictures are compiled in as bitmaps), plus the Qt platform plugins (xcb, wayland), which are loaded
    # at run time and so appear in no program's link. Without dpkg-shlibdeps the Qt packages are named outright. The
    # package test checks that all of them are there.
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HALVIX_PACKAGE_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HALVIX_HOMEPAGE}")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    find_program(HALVIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(HALVIX_DPKG_SHLIBDEPS)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
        set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins (>= 6.4)")
    else()
        set(CPACK_DEBIAN_PACKAGE_DEPENDS
            "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), qt6-qpa-plugins (>= 6.4)")
    endif()
    # Qt's own texts (the boxes' buttons, the file dialogs) in the user's language, beside the program's
    # translations, which are built in. And the fonts the window is laid out for: it asks for "Segoe UI"
    # and "Times New Roman", for which fontconfig takes DejaVu Sans and (by its own metric aliases)
    # Liberation Serif, whose bold italic title has Times New Roman's width; the slanted and condensed
    # DejaVu faces are in fonts-dejavu-extra. Recommended, not required: with any other font the window
    # works and widens a label that needs it, only it looks less as intended.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
        "qt6-translations-l10n, fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2")
    include(CPack)
endif()

# Installs into a scratch root with DESTDIR, builds the package, unpacks it with dpkg, and checks that
# both carry every file. Left out of the sanitizer build: it would package the same rules again.
if(HALVIX_TESTS AND TARGET halvix AND UNIX AND NOT APPLE AND NOT HALVIX_SANITIZE)
    set(check_args ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/package-check
                   --maintainer "${HALVIX_PACKAGE_MAINTAINER}")
    if(TARGET halvix-doc)
        list(APPEND check_args --with-doc)
    endif()
    add_test(NAME package COMMAND bash ${PROJECT_SOURCE_DIR}/tests/check_package.sh ${check_args})
    set_tests_properties(package PROPERTIES TIMEOUT 600)
endif()
