# quillmark_windows_resources(TARGET RC_FILE [DEPENDS FILE...])
#
# Compiles RC_FILE (a path in resources/windows, e.g. Quillmark.rc) with windres and links it into
# TARGET: the icon, the version record and, for a window program, the manifest. Each target calls
# this where it is defined, so no file has to be added after the programs it serves. Does nothing
# when the build is not for Windows.
set(QUILLMARK_WINDOWS_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../resources/windows)
cmake_path(NORMAL_PATH QUILLMARK_WINDOWS_RESOURCE_DIR)
set(QUILLMARK_WINDOWS_GENERATED_DIR ${PROJECT_BINARY_DIR}/resources/windows)
if(WIN32)
    configure_file(${QUILLMARK_WINDOWS_RESOURCE_DIR}/Quillmark.manifest.in
                   ${QUILLMARK_WINDOWS_GENERATED_DIR}/Quillmark.manifest @ONLY)
endif()

function(quillmark_windows_resources target rcFile)
    if(NOT WIN32)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS")
    set(rcPath ${QUILLMARK_WINDOWS_RESOURCE_DIR}/${rcFile})
    target_sources(${target} PRIVATE ${rcPath})
    # windres reads the generated Version.h and finds VersionInfo.rc, the manifest and the icon on
    # its include path.
    target_link_libraries(${target} PRIVATE quillmark::version)
    target_include_directories(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:RC>:${QUILLMARK_WINDOWS_RESOURCE_DIR};${QUILLMARK_WINDOWS_GENERATED_DIR};${PROJECT_SOURCE_DIR}/resources/icon>)
    set_property(SOURCE ${rcPath} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS
        ${QUILLMARK_WINDOWS_RESOURCE_DIR}/VersionInfo.rc ${arg_DEPENDS})
endfunction()

# The window programs' resources: MAINICON, the version record and the manifest (DPI aware,
# common controls 6), which also the window's test runner and start-up benchmark need.
function(quillmark_window_resources target)
    quillmark_windows_resources(${target} Quillmark.rc DEPENDS
        ${QUILLMARK_WINDOWS_GENERATED_DIR}/Quillmark.manifest
        ${PROJECT_SOURCE_DIR}/resources/icon/quillmark.ico)
endfunction()
