# Desktop integration, installed with `cmake --install`: the launcher entry (with the quick
# actions as desktop actions and the "wheelwise" URL scheme), and the file types of shared
# decisions (.wwcs) and backup archives (.wwud), beside the three programs: the app, the extension
# that shortcuts start and the local backend. Not needed to build or test.
include(GNUInstallDirs)
install(TARGETS wheelwise intentra wheelwise-backend RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${CMAKE_CURRENT_LIST_DIR}/com.larkfen.wheelwise.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/com.larkfen.wheelwise.mime.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# Refreshes the desktop's databases when installing into a live prefix; harmless when the tools
# are missing (a staged install runs them at package installation instead).
install(CODE [[
    if(NOT DEFINED ENV{DESTDIR})
        execute_process(COMMAND update-mime-database "${CMAKE_INSTALL_PREFIX}/share/mime"
                        ERROR_QUIET OUTPUT_QUIET)
        execute_process(COMMAND update-desktop-database "${CMAKE_INSTALL_PREFIX}/share/applications"
                        ERROR_QUIET OUTPUT_QUIET)
    endif()
]])
