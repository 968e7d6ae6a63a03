# The hardening Debian builds its packages with, for the ELF programs: position-independent
# executables, a stack protector on every function with an array or an address taken, probes
# against stack clash, the checked variants of the C library's string and memory functions, and
# a relocation table made read-only before main runs (relro with immediate binding).
#
# QUILLMARK_HARDENING is on by default; the sanitizer builds (presets asan and fuzz) turn it off,
# since their own checks cover the same ground and _FORTIFY_SOURCE would hide calls from them.
# The Windows build has no use for it: mingw's stack protector needs libssp, and its linker
# already marks the programs for address randomisation and no-execute data. WebAssembly has no
# stack to smash into code nor ELF relocations: the browser's sandbox is its hardening.
if(WIN32 OR EMSCRIPTEN OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

option(QUILLMARK_HARDENING "Build with the compiler's and linker's hardening flags" ON)
if(NOT QUILLMARK_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection)
# The checks need the optimiser's knowledge of object sizes; glibc warns (an error under -Werror)
# if asked for them without optimisation, so only the optimising configurations get them. -U
# first: some compilers define a level of their own.
add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(LINKER:-z,relro LINKER:-z,now)
