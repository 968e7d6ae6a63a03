# What the user running the tests keeps for themselves changes no result. Every test runs with an
# empty home of its own (build/test-home), with no XDG_CONFIG_HOME and no QUILLMARK_CATALOGUE, so
# that a catalogue file in the user's ~/.config/quillmark/catalogues (the README's own example)
# or a variable set in their shell reaches no program under test; a test that sets one of these
# itself keeps its own. The GoogleTest suites, whose cases CTest learns only when it runs, read no
# environment of the process's for catalogues: they take the test environment in code
# (tests/TestEnvironment.h).
#
# A folder that adds tests says, before its first add_test,
#     cmake_language(DEFER CALL quillmark_isolate_tests)
# and the call runs when the folder is done, over every test it added. The top folder ends with
# quillmark_check_isolated_tests(), which fails the configuration for a folder that forgot.

function(quillmark_isolate_tests)
    set(home ${CMAKE_BINARY_DIR}/test-home)
    file(MAKE_DIRECTORY ${home})
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_property(own TEST ${test} PROPERTY ENVIRONMENT)
        set(changes "")
        foreach(entry IN ITEMS "HOME=set:${home}" "XDG_CONFIG_HOME=unset:"
                               "QUILLMARK_CATALOGUE=unset:")
            string(REGEX REPLACE "=.*" "" name "${entry}")
            if(NOT own MATCHES "(^|;)${name}=")
                list(APPEND changes "${entry}")
            endif()
        endforeach()
        if(changes)
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${changes})
        endif()
    endforeach()
    set_property(DIRECTORY PROPERTY QUILLMARK_ISOLATED_TESTS "${tests}")
endfunction()

function(quillmark_check_isolated_tests)
    set(folders ${CMAKE_CURRENT_SOURCE_DIR})
    while(folders)
        list(POP_FRONT folders folder)
        get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
        get_property(tests DIRECTORY ${folder} PROPERTY TESTS)
        get_property(isolated DIRECTORY ${folder} PROPERTY QUILLMARK_ISOLATED_TESTS)
        if(NOT "${tests}" STREQUAL "${isolated}")
            file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${folder}/CMakeLists.txt)
            message(FATAL_ERROR "${name} adds tests without "
                "cmake_language(DEFER CALL quillmark_isolate_tests) before them, so they would "
                "see the user's own catalogue folder and variables (cmake/IsolatedTests.cmake)")
        endif()
    endwhile()
endfunction()
