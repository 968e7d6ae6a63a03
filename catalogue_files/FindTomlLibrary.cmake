# toml++ is used header-only, in every build: Debian's package config would link its shared
# library instead, which a Windows program cannot import. A cross build (mingw) copies just the
# host's toml++ headers into the build tree, since the host's /usr/include must not reach the
# cross compiler.
# Defines quillmark::toml.
add_library(quillmark_toml INTERFACE)
add_library(quillmark::toml ALIAS quillmark_toml)
# Only the parser: no formatters, no wide-string overloads.
target_compile_definitions(quillmark_toml INTERFACE
    TOML_HEADER_ONLY=1 TOML_ENABLE_FORMATTERS=0 TOML_ENABLE_WINDOWS_COMPAT=0)
# For the web page toml++ writes the numbers of its messages with std::to_chars too (it avoids
# that on emscripten for link faults of releases older than Debian's), which keeps its integer
# path free of iostreams and the module smaller.
if(EMSCRIPTEN)
    target_compile_definitions(quillmark_toml INTERFACE TOML_INT_CHARCONV=1)
endif()

if(CMAKE_CROSSCOMPILING)
    find_path(QUILLMARK_HOST_TOML_INCLUDE toml++/toml.h NO_CMAKE_FIND_ROOT_PATH
        PATHS /usr/include NO_DEFAULT_PATH)
    if(QUILLMARK_HOST_TOML_INCLUDE)
        set(copied "${CMAKE_BINARY_DIR}/host-headers")
        file(COPY "${QUILLMARK_HOST_TOML_INCLUDE}/toml++" DESTINATION "${copied}")
        target_include_directories(quillmark_toml SYSTEM INTERFACE "${copied}")
        message(STATUS "toml++: host headers from ${QUILLMARK_HOST_TOML_INCLUDE}")
        return()
    endif()
else()
    find_path(QUILLMARK_TOML_INCLUDE toml++/toml.h)
    if(QUILLMARK_TOML_INCLUDE)
        target_include_directories(quillmark_toml SYSTEM INTERFACE "${QUILLMARK_TOML_INCLUDE}")
        return()
    endif()
endif()

message(FATAL_ERROR "toml++ not found: run scripts/install-deps core "
                    "(Debian package libtomlplusplus-dev)")
