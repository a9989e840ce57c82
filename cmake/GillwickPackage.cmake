# The Debian package, made with `cpack -G DEB` from what `cmake --install` lays out (see
# scripts/package.sh). Its library dependencies are read from the binary by dpkg-shlibdeps; the
# font is named by hand because the game finds it through fontconfig, not by linking.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gillwick)
set(CPACK_PACKAGE_VENDOR "The Gillwick developers")
set(CPACK_PACKAGE_CONTACT "The Gillwick developers <feedback@gillwick.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines as Debian shows them: CPack indents each one under the summary.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Steer a fish through coral reefs and the deep sea, eat the fish smaller"
  "than you and grow through three sizes while bigger fish, sharks, jellyfish"
  "and bombs hunt you. Two worlds of fifteen levels with three missions each,"
  "combos, bonuses, power-ups, and three fish to play with their upgrades and"
  "skins. Plays with the mouse, the keyboard or a gamepad, in English and"
  "Russian.")
# A package installs under /usr, whatever prefix this build was configured with; the installed
# binary finds its assets beside itself either way.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The privacy policy, the feedback mail and the store page open through xdg-open; without it
# the game says so once and plays on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
