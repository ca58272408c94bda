; SPDX-License-Identifier: GPL-3.0-or-later
; Included into the installer's install section (CPACK_NSIS_EXTRA_INSTALL_COMMANDS, cmake/Install.cmake).
; .rdz files become "Halvix Document": the program's icon, and opening one starts Halvix with it.
; SHCTX is the machine's classes for an install for all users, the user's own otherwise.
WriteRegStr SHCTX "Software\Classes\.rdz" "" "Halvix.Document"
WriteRegStr SHCTX "Software\Classes\Halvix.Document" "" "Halvix Document"
WriteRegStr SHCTX "Software\Classes\Halvix.Document\DefaultIcon" "" "$INSTDIR\bin\halvix.exe,0"
WriteRegStr SHCTX "Software\Classes\Halvix.Document\shell\open\command" "" '"$INSTDIR\bin\halvix.exe" "%1"'
; Explorer shows the new type at once (SHCNE_ASSOCCHANGED).
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
