# The Debian package: `cpack -G DEB` in a build directory, after building. It holds whatever
# `cmake --install` puts in place, under /usr, with its dependencies read from the binaries.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quillmark RENAME copyright)

set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "The Quillmark developers")
set(CPACK_PACKAGE_CONTACT "The Quillmark developers <dev@quillmark.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "decoder for the status bit masks of ASE system tables")
# One line per line of the control file's long description, which wants lines under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Quillmark lists the flags held by the integer status columns of the"
    "ASE database server's system tables: sysobjects.sysstat2,"
    "sysconstraints.status, sysdatabases.status and status2, sysdevices.status,"
    "sysindexes.status and status2. It offers a desktop window and the"
    "command-line decoder quillmark-cli. It never connects to a server: its"
    "catalogue of flags is built in.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quillmark developers <dev@quillmark.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
if(NOT WIN32)
    set(CPACK_GENERATOR DEB)
endif()

include(CPack)
