# The program's Windows resources: the icon in eight sizes, the version information and the
# application manifest (common controls 6, so that Windows draws its own dialogs in the current visual
# style). halvix_windows_resources(OUT VERSION) writes a .rc for a version such as 1.0.0 to OUT.
set(HALVIX_WINDOWS_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src/resources/windows)

function(halvix_windows_resources out version)
    string(REPLACE "." ";" parts "${version}")
    list(APPEND parts 0 0 0 0)
    list(SUBLIST parts 0 4 parts)
    list(JOIN parts "," HALVIX_RC_VERSION_COMMAS)
    list(JOIN parts "." HALVIX_RC_VERSION)
    get_filename_component(HALVIX_RC_DIR ${HALVIX_WINDOWS_RESOURCE_DIR} ABSOLUTE)
    configure_file(${HALVIX_RC_DIR}/halvix.rc.in ${out} @ONLY)
endfunction()
