# quillmark_gzip(OUTPUT_VARIABLE FILE)
#
# Compresses FILE at build time into the current binary directory as <name>.gz and sets
# OUTPUT_VARIABLE to its path, for install(FILES). Manual pages and Debian changelogs go into the
# packages this way: `gzip -9n`, the best compression and no name or time stamp in the header, so
# the same input always gives the same bytes.
find_program(QUILLMARK_GZIP gzip REQUIRED)

function(quillmark_gzip outputVariable file)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    cmake_path(GET file FILENAME name)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/gzip/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gzip
        COMMAND sh -c "'${QUILLMARK_GZIP}' -9n -c \"$1\" > \"$2\"" gzip ${file} ${output}
        DEPENDS ${file}
        COMMENT "Compressing ${name}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "quillmark_gzip_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${output})
    # What cmake --install copies (the target quillmark_installable) is made with the programs.
    set_property(GLOBAL APPEND PROPERTY QUILLMARK_INSTALLED_TARGETS ${target})
    set(${outputVariable} ${output} PARENT_SCOPE)
endfunction()
