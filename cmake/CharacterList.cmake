# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 The Velmor developers
# Reads characters/characters.list (the one list of the shipped characters)
# and writes, under OUT_DIR, the C++ lines of the program's list
# (character/character_list.inc, for character/characters.h) and the id and
# file of the first, the character a session starts with
# (conversation/default_character.inc: the conversation lies below the
# character layer and cannot include its list). Sets VELMOR_CHARACTER_FILES
# (the character files, to install) in the caller's scope.
#
# The items are Windows-1250 in the program: the Polish letters of the
# list's UTF-8 are written as their Windows-1250 bytes; any other byte beyond
# ASCII stops the build.
function(velmor_character_list LIST_FILE OUT_DIR)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LIST_FILE})
  file(STRINGS ${LIST_FILE} lines ENCODING UTF-8)
  set(polish "ą;\\xB9;ć;\\xE6;ę;\\xEA;ł;\\xB3;ń;\\xF1;ó;\\xF3;ś;\\x9C;ź;\\x9F;ż;\\xBF;Ą;\\xA5;Ć;\\xC6;Ę;\\xCA;Ł;\\xA3;Ń;\\xD1;Ó;\\xD3;Ś;\\x8C;Ź;\\x8F;Ż;\\xAF")
  set(entries "")
  set(files "")
  set(ids "")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT line MATCHES "^([^ \t\"\\\\]+)[ \t]+([a-z0-9_-]+)[ \t]+([a-z0-9_-]+\\.acs)$")
      message(FATAL_ERROR "${LIST_FILE}:${number}: expected \"ITEM ID FILE.acs\", found \"${line}\"")
    endif()
    set(item "${CMAKE_MATCH_1}")
    set(id "${CMAKE_MATCH_2}")
    set(file "${CMAKE_MATCH_3}")
    if(id IN_LIST ids)
      message(FATAL_ERROR "${LIST_FILE}:${number}: the id ${id} is listed twice")
    endif()
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/characters/${file})
      message(FATAL_ERROR "${LIST_FILE}:${number}: no file characters/${file}")
    endif()
    # Each Polish letter as its byte, closing the literal after it so that
    # a letter following cannot be read as more hex digits.
    set(pairs ${polish})
    while(pairs)
      list(POP_FRONT pairs letter byte)
      string(REPLACE "${letter}" "${byte}\" \"" item "${item}")
    endwhile()
    if(NOT item MATCHES "^[ -~]*$")
      message(FATAL_ERROR "${LIST_FILE}:${number}: the item holds a letter Windows-1250 has no place for here")
    endif()
    list(APPEND ids ${id})
    list(APPEND files ${PROJECT_SOURCE_DIR}/characters/${file})
    string(APPEND entries "    {\"${item}\", \"${id}\", \"${file}\"},\n")
  endforeach()
  if(NOT ids)
    message(FATAL_ERROR "no character in ${LIST_FILE}")
  endif()
  list(GET ids 0 first)
  list(GET files 0 firstFile)
  get_filename_component(firstFile ${firstFile} NAME)
  # Written only when it changes, so that a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT ${OUT_DIR}/character/character_list.inc
    CONTENT "// Made by the build from characters/characters.list: edit that file.\n${entries}" @ONLY)
  file(CONFIGURE OUTPUT ${OUT_DIR}/conversation/default_character.inc
    CONTENT "// Made by the build from characters/characters.list: edit that file.\n\"${first}\", \"${firstFile}\"\n" @ONLY)
  set(VELMOR_CHARACTER_FILES ${files} PARENT_SCOPE)
endfunction()
