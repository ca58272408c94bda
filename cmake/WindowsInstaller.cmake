# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer, made with CPack's NSIS generator (makensis, Debian package nsis, also when
# cross-building). Included from cmake/Install.cmake after the settings the packages share.
#
# Halvix-<version>-win64.exe installs both programs with their DLLs into Program Files\Halvix\bin, the
# licence, a Start-menu entry and an uninstaller, and registers .rdz as "Halvix Document"
# (packaging/windows/*.nsh). Silent: Halvix-<version>-win64.exe /S /D=C:\Some\Folder.
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME "Halvix-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Halvix")
# The installer keeps its own state (folder, Start-menu folder) under Software\Halvix\HalvixSetup and
# deletes that key on uninstall. It must not be "Halvix": Software\Halvix\Halvix holds the program's
# settings (QSettings, organisation and application Halvix), which an uninstall would then delete.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "HalvixSetup")
set(CPACK_PACKAGE_EXECUTABLES halvix Halvix)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_NSIS_PACKAGE_NAME "Halvix")
set(CPACK_NSIS_DISPLAY_NAME "Halvix ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/src/window/resources/windows/halvix.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/src/window/resources/windows/halvix.ico")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\halvix.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for the 64-bit program: NSIS's own default is a 32-bit one, which needs a 32-bit
# subsystem (WOW64, or wine32 under wine) to run at all.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# CPack writes these into its configuration unquoted: \\\" comes out as " in the installer script.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "!include \\\"${PROJECT_SOURCE_DIR}/packaging/windows/register-document.nsh\\\"")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
    "!include \\\"${PROJECT_SOURCE_DIR}/packaging/windows/unregister-document.nsh\\\"")
# Placed after the uninstaller has deleted its own key (the only hook there is): the vendor key goes
# too, unless it still holds settings.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "  DeleteRegKey /ifempty SHCTX \\\"Software\\\\Halvix\\\"")
include(CPack)

# Builds the installer and tries it under wine in a fresh prefix (needs makensis and wine).
if(HALVIX_TESTS AND TARGET halvix AND TARGET halvix-doc AND CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME installer
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/check_installer_windows.sh ${CMAKE_BINARY_DIR}
                     ${CMAKE_BINARY_DIR}/installer-check ${PROJECT_VERSION})
    set_tests_properties(installer PROPERTIES TIMEOUT 600)
endif()
