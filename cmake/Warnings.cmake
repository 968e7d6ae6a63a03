# The warnings every build of ours is clean of, in one place for every preset and for the build
# machine's own build of the generator (tools/), which reads this same file.
# C++ alone: windres compiles the Windows resources with the same options.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic>")

# QUILLMARK_WERROR=1 in the environment (as .ci/run sets it for scripts/test) makes them errors,
# as -DCMAKE_COMPILE_WARNING_AS_ERROR=ON does; once set it stays in the build tree's cache.
if("$ENV{QUILLMARK_WERROR}" STREQUAL "1")
    set(CMAKE_COMPILE_WARNING_AS_ERROR ON CACHE BOOL "Treat compiler warnings as errors" FORCE)
endif()
