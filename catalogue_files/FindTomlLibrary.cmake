# toml++ is used header-only, in every build: Debian's package config would link its shared
# library instead, which a Windows program cannot import. Every build reads a copy of the host's
# toml++ headers in its own tree, with patches/ applied: toml++ 3.3 reaches a point it marks
# unreachable on some characters outside ASCII, and assumes of its input what a malformed file
# breaks (both undefined behaviour); and a cross build must not see the host's /usr/include.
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

find_path(QUILLMARK_HOST_TOML_INCLUDE toml++/toml.h NO_CMAKE_FIND_ROOT_PATH
    PATHS /usr/include NO_DEFAULT_PATH)
if(NOT QUILLMARK_HOST_TOML_INCLUDE)
    message(FATAL_ERROR "toml++ not found: run scripts/install-deps core "
                        "(Debian package libtomlplusplus-dev)")
endif()
find_program(QUILLMARK_PATCH patch)
if(NOT QUILLMARK_PATCH)
    message(FATAL_ERROR "patch not found: run scripts/install-deps core (Debian package patch)")
endif()

set(quillmark_toml_patches
    "${CMAKE_CURRENT_LIST_DIR}/patches/tomlplusplus-3.3-non-ascii-whitespace.patch"
    "${CMAKE_CURRENT_LIST_DIR}/patches/tomlplusplus-3.3-no-assumptions.patch")
# The web page's reader has no use for iostreams but this one, which links all of them.
if(EMSCRIPTEN)
    list(APPEND quillmark_toml_patches
        "${CMAKE_CURRENT_LIST_DIR}/patches/tomlplusplus-3.3-float-strtod.patch")
endif()
set(copied "${CMAKE_BINARY_DIR}/toml-headers")
# The copy is made again only when the host's headers or a patch change, so that configuring
# does not rebuild everything that includes toml++.
file(GLOB_RECURSE host_headers "${QUILLMARK_HOST_TOML_INCLUDE}/toml++/*")
set(fingerprint "")
foreach(file IN LISTS host_headers quillmark_toml_patches)
    file(SHA256 "${file}" hash)
    string(APPEND fingerprint "${file} ${hash}\n")
endforeach()
set(stamp "${copied}/.patched")
if(EXISTS "${stamp}")
    file(READ "${stamp}" applied)
endif()
if(NOT applied STREQUAL fingerprint)
    file(REMOVE_RECURSE "${copied}")
    file(COPY "${QUILLMARK_HOST_TOML_INCLUDE}/toml++" DESTINATION "${copied}")
    foreach(patch IN LISTS quillmark_toml_patches)
        # --forward: a copy that already holds the change fails instead of being reversed.
        execute_process(
            COMMAND "${QUILLMARK_PATCH}" -p1 --forward --batch --no-backup-if-mismatch
                    -r - -d "${copied}" -i "${patch}"
            RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            file(REMOVE_RECURSE "${copied}")
            message(FATAL_ERROR "toml++ from ${QUILLMARK_HOST_TOML_INCLUDE}: ${patch} does not "
                                "apply (is this toml++ 3.3?):\n${output}")
        endif()
    endforeach()
    file(WRITE "${stamp}" "${fingerprint}")
    message(STATUS "toml++: headers from ${QUILLMARK_HOST_TOML_INCLUDE}, patched in ${copied}")
endif()
target_include_directories(quillmark_toml SYSTEM INTERFACE "${copied}")
