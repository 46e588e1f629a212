# One Debian package of everything the install rules put in place:
#   cpack -G DEB --config BUILD/CPackConfig.cmake   (scripts/package does it)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantor developers <vantor@lists.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling space shooter with ten levels")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its window-system plug-ins at run time, out of shlibdeps' sight.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own Russian texts (the settings window's standard buttons), loaded
# when there; without them those few buttons stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description; CPack puts the summary above it and indents it the
# way Debian control files want, an empty line standing for a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vantor is a horizontally scrolling shoot-'em-up for the keyboard. Steer a
fighter through ten levels of enemy fighters, gun towers and armoured
walls, with a laser for rapid fire and six torpedoes per level. The game
remembers the level at which play starts.

Levels are plain text files that players can change or add to; they live
with the progress file in ~/.local/share/vantor. The package also holds
vantor-repair, which sets a damaged progress file back to level 1, and
vantor-settings, a window for the display mode, keys, sound and language.")
include(CPack)
