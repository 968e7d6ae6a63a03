# nlohmann-json is header-only, so a cross build (mingw) can use the build host's copy. The host's
# package config would put the host's whole /usr/include on the cross compiler's path, so a cross
# build copies just the nlohmann headers into the build tree and uses those.
# Defines quillmark::json.
add_library(quillmark_json INTERFACE)
add_library(quillmark::json ALIAS quillmark_json)

# Not for a cross build: on a second configure the cached nlohmann_json_DIR would bring back the
# host's package config, and with it the host's /usr/include.
if(NOT CMAKE_CROSSCOMPILING)
    find_package(nlohmann_json 3 QUIET)
    if(nlohmann_json_FOUND)
        target_link_libraries(quillmark_json INTERFACE nlohmann_json::nlohmann_json)
        return()
    endif()
endif()

if(CMAKE_CROSSCOMPILING)
    find_package(nlohmann_json 3 QUIET CONFIG NO_CMAKE_FIND_ROOT_PATH
        HINTS /usr/share/cmake/nlohmann_json /usr/lib/cmake/nlohmann_json)
    if(nlohmann_json_FOUND)
        get_target_property(hostIncludes nlohmann_json::nlohmann_json INTERFACE_INCLUDE_DIRECTORIES)
        foreach(dir IN LISTS hostIncludes)
            if(EXISTS "${dir}/nlohmann/json.hpp")
                set(copied "${CMAKE_BINARY_DIR}/host-headers")
                file(COPY "${dir}/nlohmann" DESTINATION "${copied}")
                target_include_directories(quillmark_json SYSTEM INTERFACE "${copied}")
                message(STATUS "nlohmann-json ${nlohmann_json_VERSION}: host headers from ${dir}")
                return()
            endif()
        endforeach()
    endif()
endif()

message(FATAL_ERROR "nlohmann-json 3 not found: run scripts/install-deps core "
                    "(Debian package nlohmann-json3-dev)")
