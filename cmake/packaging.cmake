# The Debian package: what the install rules put under the prefix, with the library
# dependencies worked out by dpkg-shlibdeps. Qt's plug-ins and data files are loaded at run time,
# so the packages holding them are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrix)
set(CPACK_PACKAGE_VENDOR "Tavrix developers")
set(CPACK_PACKAGE_CONTACT "Tavrix developers <tavrix@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "化验工作台: calculation workbench for the analysis laboratory")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tavrix)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk, libqt6sql6-sqlite, libqt6svg6, qt6-qpa-plugins, qt6-translations-l10n")
# Chinese input methods in every text box (ibus works through Qt itself), and Qt's driver for a
# shared catalogue on a PostgreSQL server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tavrix computes titration, gravimetric, drying and photometric results from a\n laboratory's method catalogue, checks them against their limits and exports or\n prints the result grid. Simplified Chinese interface.")
include(CPack)
