# What `cmake --install` puts where: the game in bin/, its assets with the synthesised sounds
# in share/gillwick/, and what a Linux desktop needs to list it: the launcher entry, the
# AppStream metainfo, the icon in the hicolor sizes and the manual page.

set(GILLWICK_APP_ID "example.gillwick.Gillwick")

install(TARGETS gillwick_installed RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/art" "${CMAKE_SOURCE_DIR}/assets/levels"
                  "${CMAKE_SOURCE_DIR}/assets/lang" "${CMAKE_SOURCE_DIR}/assets/privacy"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/gillwick"
        PATTERN "*.md" EXCLUDE)
# The recipes stay behind: the installed game plays the clips made from them.
install(DIRECTORY "${GILLWICK_GENERATED_DIR}/sounds" DESTINATION "${CMAKE_INSTALL_DATADIR}/gillwick"
        FILES_MATCHING PATTERN "*.wav")

# The launcher entry, the metainfo and the icon share the application's id, as desktops expect.
set(GILLWICK_DIST_DIR "${CMAKE_SOURCE_DIR}/dist")
set(GILLWICK_ICON_SVG "${CMAKE_SOURCE_DIR}/assets/art/ui/app_icon.svg")
set(GILLWICK_ICON_SIZES 16 22 24 32 48 64 128 256 512)
find_program(GILLWICK_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GILLWICK_GZIP gzip REQUIRED)

set(desktop_outputs)
foreach(size IN LISTS GILLWICK_ICON_SIZES)
  set(icon_dir "${GILLWICK_GENERATED_DIR}/icons/${size}x${size}")
  set(icon "${icon_dir}/${GILLWICK_APP_ID}.png")
  add_custom_command(
    OUTPUT "${icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${icon_dir}"
    COMMAND "${GILLWICK_RSVG_CONVERT}" --width ${size} --height ${size} --output "${icon}"
            "${GILLWICK_ICON_SVG}"
    DEPENDS "${GILLWICK_ICON_SVG}"
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND desktop_outputs "${icon}")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${GILLWICK_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${GILLWICK_APP_ID}.svg")
install(FILES "${GILLWICK_DIST_DIR}/${GILLWICK_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

# Screenshots for the metainfo, taken by the game itself: name, caption, then the flags of the
# headless run whose last frame it is. They are published at GILLWICK_SCREENSHOT_URL; the
# gillwick_screenshots target takes them again (scripts/package.sh does, next to the package).
set(GILLWICK_SCREENSHOT_URL "https://gillwick.example/screenshots")
set(GILLWICK_SCREENSHOTS
  "reef|Eat the smaller fish of the reef and grow|--level 1-1 --bot --seed 3 --seconds 14"
  "deep|Dodge the hunters of the deep|--level 2-4 --bot --seed 5 --seconds 18"
  "daily|Come back every day for a bigger gift|--seconds 6")
set(GILLWICK_METAINFO_SCREENSHOTS "")
set(screenshot_commands)
set(screenshot_type "default")
foreach(entry IN LISTS GILLWICK_SCREENSHOTS)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 caption)
  list(GET fields 2 flag_text)
  separate_arguments(flags UNIX_COMMAND "${flag_text}")
  string(APPEND GILLWICK_METAINFO_SCREENSHOTS
         "    <screenshot type=\"${screenshot_type}\">\n"
         "      <caption>${caption}</caption>\n"
         "      <image type=\"source\" width=\"1280\" height=\"720\">"
         "${GILLWICK_SCREENSHOT_URL}/${name}.png</image>\n"
         "    </screenshot>\n")
  set(screenshot_type "extra")
  set(shot_dir "${CMAKE_BINARY_DIR}/screenshots")
  list(APPEND screenshot_commands
       COMMAND "${CMAKE_COMMAND}" -E rm -rf "${shot_dir}/${name}-data"
       COMMAND "$<TARGET_FILE:gillwick>" --headless ${flags} --data-dir "${shot_dir}/${name}-data"
               --config "${shot_dir}/${name}-data/settings.toml" --screenshot "${shot_dir}/${name}.png"
       COMMAND "${CMAKE_COMMAND}" -E rm -rf "${shot_dir}/${name}-data")
endforeach()
string(REGEX REPLACE "\n$" "" GILLWICK_METAINFO_SCREENSHOTS "${GILLWICK_METAINFO_SCREENSHOTS}")
add_custom_target(gillwick_screenshots
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/screenshots"
  ${screenshot_commands}
  COMMENT "Taking the metainfo's screenshots"
  VERBATIM)
add_dependencies(gillwick_screenshots gillwick)

set(GILLWICK_METAINFO "${CMAKE_BINARY_DIR}/dist/${GILLWICK_APP_ID}.metainfo.xml")
configure_file("${GILLWICK_DIST_DIR}/${GILLWICK_APP_ID}.metainfo.xml.in" "${GILLWICK_METAINFO}" @ONLY)
install(FILES "${GILLWICK_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The manual page, compressed as Debian keeps them.
set(GILLWICK_MAN_ASSETS_DIR "${GILLWICK_INSTALLED_ASSETS_DIR}")
set(GILLWICK_MAN_ASSETS_BESIDE_BINARY "${GILLWICK_ASSETS_BESIDE_BINARY}")
set(GILLWICK_MAN_PAGE "${CMAKE_BINARY_DIR}/dist/gillwick.6")
configure_file("${GILLWICK_DIST_DIR}/gillwick.6.in" "${GILLWICK_MAN_PAGE}" @ONLY)
set(man_gz "${GILLWICK_GENERATED_DIR}/man/gillwick.6.gz")
add_custom_command(
  OUTPUT "${man_gz}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${GILLWICK_MAN_PAGE}" "${GILLWICK_GENERATED_DIR}/man/gillwick.6"
  COMMAND "${GILLWICK_GZIP}" -9nf "${GILLWICK_GENERATED_DIR}/man/gillwick.6"
  DEPENDS "${GILLWICK_MAN_PAGE}"
  COMMENT "Compressing the manual page"
  VERBATIM)
list(APPEND desktop_outputs "${man_gz}")
install(FILES "${man_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

add_custom_target(gillwick_desktop_files ALL DEPENDS ${desktop_outputs})
