# A Debian package of what `cmake --install` puts in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${TARVELIN_WEB_SITE}")
set(CPACK_PACKAGE_CONTACT "Tarvelin maintainers <maintainers@tarvelin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Teaching demonstrator of the octane number of petrol")
set(CPACK_PACKAGE_DESCRIPTION
    "A slider sets the iso-octane share of a mixture of normal heptane and iso-octane; the window shows the mixture as a two-colour bar, its octane number and the heptane : iso-octane ratio. The texts are Bulgarian.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# Shared libraries by dpkg-shlibdeps; what the program loads at run time besides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
include(CPack)
