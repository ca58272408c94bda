; SPDX-License-Identifier: GPL-3.0-or-later
; Included into the uninstaller (CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS, cmake/Install.cmake): takes back
; what register-document.nsh wrote. .rdz is left alone if another program has taken it over since.
ReadRegStr $0 SHCTX "Software\Classes\.rdz" ""
StrCmp $0 "Halvix.Document" 0 +2
DeleteRegKey SHCTX "Software\Classes\.rdz"
DeleteRegKey SHCTX "Software\Classes\Halvix.Document"
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
; The program's settings of the user who uninstalls: reading them makes Qt create the key, which is
; removed when it holds nothing (a setting the user made stays).
DeleteRegKey /ifempty HKCU "Software\Halvix\Halvix"
DeleteRegKey /ifempty HKCU "Software\Halvix"
