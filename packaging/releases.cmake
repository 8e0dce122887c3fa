# The releases as CHANGELOG.md lists them, newest first, in "## VERSION (YYYY-MM-DD)" headings:
#   lorvan_releases(CHANGELOG VERSION)
# sets LORVAN_RELEASE_DATE to the newest release's date and LORVAN_RELEASES to their AppStream
# <release> lines. The newest must be VERSION, so that no build goes out with an old changelog.
function(lorvan_releases changelog version)
    file(STRINGS "${changelog}" headings REGEX "^## ")
    set(releases "")
    set(newest "")
    set(date "")
    foreach(heading IN LISTS headings)
        if(NOT heading MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
            message(FATAL_ERROR "${changelog}: \"${heading}\" is not \"## VERSION (YYYY-MM-DD)\"")
        endif()
        if(newest STREQUAL "")
            set(newest ${CMAKE_MATCH_1})
            set(date ${CMAKE_MATCH_2})
        endif()
        list(APPEND releases
            "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\"/>")
    endforeach()
    if(NOT newest STREQUAL version)
        message(FATAL_ERROR
            "${changelog}: the newest release is \"${newest}\", the project's version ${version}")
    endif()
    list(JOIN releases "\n" releases)
    set(LORVAN_RELEASE_DATE ${date} PARENT_SCOPE)
    set(LORVAN_RELEASES "${releases}" PARENT_SCOPE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}")
endfunction()
