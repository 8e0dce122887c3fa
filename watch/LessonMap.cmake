# The lesson map: every program that runs lesson code carries, in its section .lorvan_lesson, the
# table of its lesson functions, line rows and class members, written from its debug information
# right after the link (so that the installed, stripped program has it too).

# The lesson files, as the targets that compile them name them: the model editions and the
# stages append theirs.
set_property(GLOBAL PROPERTY LORVAN_LESSON_SOURCES "")
set(LORVAN_LESSON_LIST ${CMAKE_BINARY_DIR}/lesson-sources.txt)

# lorvan_shown_sources(FILES...): FILES are shown in the Ereignisweg's code pane, as lesson code
# is; the window layouts that the lesson's windows build on are.
set_property(GLOBAL PROPERTY LORVAN_SHOWN_SOURCES "")
function(lorvan_shown_sources)
    foreach(file IN LISTS ARGN)
        get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        set_property(GLOBAL APPEND PROPERTY LORVAN_SHOWN_SOURCES ${path})
    endforeach()
endfunction()

# lorvan_lesson_sources(TARGET [FIXTURE] FILES...): FILES of TARGET are lesson code, shown in the
# code pane unless they are a test's FIXTURE; it always gets debug
# information, in Release too, since the map is read from it, and the compiler reports each of
# its functions' entry and exit to the probe (watch/probe.cpp). Functions of the headers it
# includes are left out where the compiler can (GCC by their folder, Clang those it must inline);
# the probe skips the rest, which its map does not know.
function(lorvan_lesson_sources target)
    cmake_parse_arguments(ARG "FIXTURE" "" "" ${ARGN})
    foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
        get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        set_property(GLOBAL APPEND PROPERTY LORVAN_LESSON_SOURCES ${path})
        if(NOT ARG_FIXTURE)
            set_property(GLOBAL APPEND PROPERTY LORVAN_SHOWN_SOURCES ${path})
        endif()
    endforeach()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # The system's headers and those of the libraries the lesson uses (their folders, as
        # their targets name them) are not the lesson.
        set(others /usr/include/)
        foreach(library toolkit forms conversions)
            list(APPEND others $<TARGET_PROPERTY:${library},SOURCE_DIR>/)
        endforeach()
        list(JOIN others "," others)
        target_compile_options(${target} PRIVATE -g -finstrument-functions
            "-finstrument-functions-exclude-file-list=${others}")
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # After inlining, since an instrumented function names its own address, and libstdc++
        # exports no body of the always-inline members of its extern templates
        # (std::allocator<char>::allocate); and no inlining but of those, so that every lesson
        # function keeps its own entry and exit, and its row, as under GCC.
        target_compile_options(${target} PRIVATE -g -fno-inline-functions
            -finstrument-functions-after-inlining)
    endif()
    target_link_libraries(${target} PRIVATE watch)
endfunction()

# lorvan_lesson_map(TARGET): after each link of the executable TARGET, its lesson map goes into it.
function(lorvan_lesson_map target)
    set(exe $<TARGET_FILE:${target}>)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND lorvan-lessonmap --root ${PROJECT_SOURCE_DIR} @${LORVAN_LESSON_LIST}
            ${exe} ${exe}.lesson
        COMMAND ${CMAKE_OBJCOPY} --add-section .lorvan_lesson=${exe}.lesson
            --set-section-flags .lorvan_lesson=noload,readonly ${exe}
        COMMENT "Writing the lesson map of ${target}"
        VERBATIM)
    add_dependencies(${target} lorvan-lessonmap)
    # A new tool or list of lesson files makes a new map, and the map is written only at the link.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        $<TARGET_FILE:lorvan-lessonmap> ${LORVAN_LESSON_LIST})
endfunction()

# The list is complete only once every folder has added its lesson files.
function(_lorvan_write_lesson_list)
    get_property(sources GLOBAL PROPERTY LORVAN_LESSON_SOURCES)
    list(REMOVE_DUPLICATES sources)
    list(JOIN sources "\n" content)
    file(GENERATE OUTPUT ${LORVAN_LESSON_LIST} CONTENT "${content}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _lorvan_write_lesson_list)
