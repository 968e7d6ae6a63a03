# What CPack makes of an installed build, run in a build directory after building:
#   Linux:   cpack -G DEB   two Debian packages, one per component:
#            quillmark-cli (component cli): the command-line decoder, no desktop libraries;
#            quillmark (component gui): the window, its desktop files and icons.
#   Windows: cpack -G ZIP   one ZIP, both programs at its top with README.txt and LICENSE.txt.
# Every install() rule names its component; a file outside both would be in neither package.

set(packageName_cli quillmark-cli)
set(packageName_gui quillmark)

if(WIN32)
    # The Windows user's README and the licence, with the line ends every Notepad shows.
    foreach(file resources/windows/README.txt LICENSE)
        cmake_path(GET file STEM name)
        configure_file(${PROJECT_SOURCE_DIR}/${file} ${PROJECT_BINARY_DIR}/package/${name}.txt
            @ONLY NEWLINE_STYLE CRLF)
        install(FILES ${PROJECT_BINARY_DIR}/package/${name}.txt DESTINATION . COMPONENT cli)
    endforeach()
else()
    # Each package has its own /usr/share/doc/<package>: the licence as copyright, and the Debian
    # changelog; and its lintian overrides, which name only tags that cannot apply to it.
    quillmark_gzip(debianChangelog ${PROJECT_SOURCE_DIR}/resources/debian/changelog)
    set(docComponents cli)
    if(QUILLMARK_BUILD_GUI)
        list(APPEND docComponents gui)
    endif()
    foreach(component IN LISTS docComponents)
        set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${packageName_${component}})
        install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc} RENAME copyright
            COMPONENT ${component})
        install(FILES ${debianChangelog} DESTINATION ${doc} RENAME changelog.Debian.gz
            COMPONENT ${component})
        install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
            RENAME ${packageName_${component}} COMPONENT ${component})
    endforeach()
endif()

set(CPACK_PACKAGE_NAME quillmark)
set(CPACK_PACKAGE_VENDOR "The Quillmark developers")
set(CPACK_PACKAGE_CONTACT "The Quillmark developers <dev@quillmark.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL cli)
if(QUILLMARK_BUILD_GUI)
    list(APPEND CPACK_COMPONENTS_ALL gui)
endif()

if(WIN32)
    # One folder's worth of files at the top of the ZIP: Explorer's "Extract All" makes the
    # folder, named after the file.
    set(CPACK_GENERATOR ZIP)
    set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGE_FILE_NAME Quillmark-${PROJECT_VERSION}-win32)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUILLMARK_DEBIAN_REVISION})
    set(CPACK_DEBIAN_PACKAGE_SOURCE quillmark)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quillmark developers <dev@quillmark.invalid>")
    set(CPACK_DEBIAN_PACKAGE_SECTION database)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Depends read from the binaries by dpkg-shlibdeps, after the ones given here.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

    # CPack puts CPACK_PACKAGE_DESCRIPTION_SUMMARY before every package's description unless it
    # is CPack's own default; each package here starts with a summary of its own.
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_NAME} built using CMake")
    # Lines of the control file's long description, each under 80 columns.
    set(about
        "The ASE database server keeps attributes of its objects, constraints,"
        "databases, devices and indexes as integer bit masks in its system tables:"
        "sysobjects.sysstat2, sysconstraints.status, sysdatabases.status and"
        "status2, sysdevices.status, sysindexes.status and status2. Quillmark"
        "names the flags such a number holds. It never connects to a server.")

    set(CPACK_DEBIAN_CLI_PACKAGE_NAME ${packageName_cli})
    # The bash completion it installs is loaded by bash-completion, and its manual page read with
    # man: a minimal system (a container, a server's netinst) has neither.
    set(CPACK_DEBIAN_CLI_PACKAGE_RECOMMENDS "bash-completion, man-db")
    string(JOIN "\n" CPACK_DEBIAN_CLI_DESCRIPTION
        "command-line decoder for the status bit masks of ASE system tables"
        ${about}
        "."
        "This package holds quillmark-cli, for scripts and servers without a"
        "desktop: it decodes single values, whole isql output and standard input,"
        "composes values from flag names, writes Transact-SQL that decodes on the"
        "server and lists the catalogue, also as JSON.")

    set(CPACK_DEBIAN_GUI_PACKAGE_NAME ${packageName_gui})
    # The window is laid out for Liberation Sans Narrow.
    set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS fonts-liberation)
    set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS ${packageName_cli})
    string(JOIN "\n" CPACK_DEBIAN_GUI_DESCRIPTION
        "desktop window that decodes the status bit masks of ASE system tables"
        ${about}
        "."
        "This package holds the window: choose the column, type the number a"
        "query showed and read its flags. The command-line decoder is in the"
        "package quillmark-cli.")
endif()

include(CPack)
