# The Debian package, built with `cpack -G DEB` in the build folder: the programs,
# the desktop entry, the icon, the AppStream metainfo and the manual pages. The
# Qt libraries it needs are found by dpkg-shlibdeps from the programs themselves.
#
# Only the default install component goes in: the Qt Designer plugin, for people
# who build on the counter control, installs as its own component and stays out.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilmera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tilmera developers")
set(CPACK_PACKAGE_CONTACT "Tilmera developers")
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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tilmera developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its platform plugins at run time, so dpkg-shlibdeps cannot see that the
# window needs them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")

include(CPack)
