# What `cmake --install` puts where: the game in bin/, its assets with the synthesised sounds
# in share/gillwick/, and what a Linux desktop needs to list it: the launcher entry, the
# AppStream metainfo, the icon in the hicolor sizes and the manual page.

set(GILLWICK_APP_ID "example.gillwick.Gillwick")

install(TARGETS gillwick_installed RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/art" "${CMAKE_SOURCE_DIR}/assets/levels"
                  "${CMAKE_SOURCE_DIR}/assets/lang"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/gillwick"
        PATTERN "*.md" EXCLUDE)
# The recipes stay behind: the installed game plays the clips made from them.
install(DIRECTORY "${GILLWICK_GENERATED_DIR}/sounds" DESTINATION "${CMAKE_INSTALL_DATADIR}/gillwick"
        FILES_MATCHING PATTERN "*.wav")
