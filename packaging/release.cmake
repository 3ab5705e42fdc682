# The release being built, read from the newest entry of packaging/changelog,
# whose version must be PROJECT_VERSION with a Debian revision:
#   korvane (1.0-1) unstable; urgency=medium
#    -- Name <mail>  Wed, 16 Dec 2026 12:00:00 +0000
# Sets KORVANE_DEBIAN_REVISION ("1"), KORVANE_RELEASE_DATE ("2026-12-16"),
# KORVANE_RELEASE_MONTH ("December 2026") and KORVANE_RELEASE_EPOCH (its
# seconds since 1970). The manual pages are dated by the release, so two
# builds of one release give the same bytes.

set(KORVANE_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KORVANE_CHANGELOG})
file(STRINGS ${KORVANE_CHANGELOG} _heading LIMIT_COUNT 1 REGEX "^korvane \\(")
file(STRINGS ${KORVANE_CHANGELOG} _trailer LIMIT_COUNT 1 REGEX "^ -- ")
if(NOT _heading MATCHES "^korvane \\(([^)-]+)-([^)]+)\\)")
  message(FATAL_ERROR "${KORVANE_CHANGELOG}: the first line must read "
                      "\"korvane (VERSION-REVISION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${KORVANE_CHANGELOG}: its newest entry is version "
                      "${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: add an entry "
                      "for ${PROJECT_VERSION}")
endif()
set(KORVANE_DEBIAN_REVISION ${CMAKE_MATCH_2})

if(NOT _trailer MATCHES ">  (.+)$")
  message(FATAL_ERROR "${KORVANE_CHANGELOG}: no \" -- Name <mail>  date\" line")
endif()
set(_date ${CMAKE_MATCH_1})
execute_process(COMMAND date -u -d "${_date}" +%s
                OUTPUT_VARIABLE KORVANE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE _failed)
if(_failed)
  message(FATAL_ERROR "${KORVANE_CHANGELOG}: cannot read the date \"${_date}\"")
endif()
execute_process(COMMAND date -u -d "@${KORVANE_RELEASE_EPOCH}" +%F
                OUTPUT_VARIABLE KORVANE_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND env LC_ALL=C date -u -d "@${KORVANE_RELEASE_EPOCH}" "+%B %Y"
                OUTPUT_VARIABLE KORVANE_RELEASE_MONTH OUTPUT_STRIP_TRAILING_WHITESPACE)
