# Cross build for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686). The posix thread
# model, because GoogleTest needs std::mutex; linked statically, winpthread adds no DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(QUILLMARK_MINGW_TRIPLE i686-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${QUILLMARK_MINGW_TRIPLE}-gcc-posix ${QUILLMARK_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${QUILLMARK_MINGW_TRIPLE}-g++-posix ${QUILLMARK_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${QUILLMARK_MINGW_TRIPLE}-windres REQUIRED)
find_program(CMAKE_STRIP NAMES ${QUILLMARK_MINGW_TRIPLE}-strip)

# Libraries, headers and packages come from the mingw sysroot only: the host's /usr/include
# would put glibc's headers on the cross compiler's path. A header-only package from the host
# (nlohmann-json) is found by its own find module, which copies just its headers
# (cli/FindJsonLibrary.cmake); GoogleTest is built from its sources (tests/CMakeLists.txt).
set(CMAKE_FIND_ROOT_PATH /usr/${QUILLMARK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file per program that imports only Windows system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# The tests run as Windows programs through Wine, in a prefix of the build tree's own.
get_filename_component(_quillmark_source_dir "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_quillmark_source_dir}/scripts/lib/wine-run --prefix=${CMAKE_BINARY_DIR}/wine)
