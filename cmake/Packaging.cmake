# The Debian package, built with `cpack -G DEB` in the build folder: the programs,
# the desktop entry, the icon, the AppStream metainfo, the manual pages, and the
# copyright file and changelog that every Debian package carries. The Qt
# libraries it needs are found by dpkg-shlibdeps from the programs themselves.
# scripts/check-package builds it and holds it to lintian.
#
# Only the default install component goes in: the Qt Designer plugin, for people
# who build on the counter control, installs as its own component and stays out.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilmera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tilmera developers")
set(CPACK_PACKAGE_CONTACT "Tilmera developers <developers@tilmera.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find every way to pack polyominoes into a box you draw")
set(CPACK_PACKAGE_DESCRIPTION
    "Tilmera packs the 5 tetrominoes, the 12 pentominoes or the 35 hexominoes into a
box drawn on a square grid and finds every packing, showing each as it is
found. Packings are saved to solution files, printed many to a page and
exported as SVG or PNG pictures. The package also holds tilmera-solve, which
solves and counts packings on the command line, and tilmera-picture, which
draws a packing from a solution file as a picture.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tilmera developers <developers@tilmera.org>")
# Tilmera enumerates and counts the packings of a box, a question of
# combinatorics, rather than being a game to play; Debian's games section is for
# games, whose programs live in /usr/games, so it goes in math.
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its platform plugins at run time, so dpkg-shlibdeps cannot see that the
# window needs them. The page setup window's labels are laid out for Times New
# Roman; Liberation Serif has its widths, and fontconfig stands it in for it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")

# The copyright file, machine-readable (GPL-3.0-or-later; the licence's text is
# LICENSE at the root), and the changelog, which a native package keeps as
# changelog.gz. gzip -n leaves out the name and the time, so the compressed file
# is the same in every build.
include(GNUInstallDirs)
set(TILMERA_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tilmera)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${TILMERA_PACKAGE_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${TILMERA_PACKAGE_DOCDIR})

include(CPack)
