# `cpack -G DEB` in the build folder makes a Debian 12 package of what
# `cmake --install` puts under the prefix.
set(CPACK_PACKAGE_NAME glazeberry)
set(CPACK_PACKAGE_VENDOR "Glazeberry")
set(CPACK_PACKAGE_CONTACT "Glazeberry developers <dev@glazeberry.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Match-3 puzzle game with doughnut monsters")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from dpkg-shlibdeps; the font and the software GL
# driver are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1-mesa-dri")
include(CPack)
