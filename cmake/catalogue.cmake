# read_catalogue(): the collection's programs from cmake/catalogue.tsv.
#
# Sets CATALOGUE_PROGRAMS (the names, in the table's order) and for each
# program NAME: CATALOGUE_<NAME>_WHAT, _WHAT_NL, _TEXTS, _CATEGORIES (a
# list), _SCREEN_KEYS and _SCREEN_SECOND (a field's "-" read as empty).
# CATALOGUE_SCREEN_CLOCK is where the replayer's clock starts for those
# screens: the programs that draw at random seed from it, and the analog
# clock shows it.
include(${CMAKE_CURRENT_LIST_DIR}/tables.cmake)

macro(read_catalogue)
  set(CATALOGUE_SCREEN_CLOCK --time 10:08:37 --date 06-21-2024)
  set(CATALOGUE_PROGRAMS "")
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/catalogue.tsv catalogue_lines REGEX "^[^#]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/cmake/catalogue.tsv)
  foreach(catalogue_line IN LISTS catalogue_lines)
    table_fields(catalogue_fields "${catalogue_line}" 7 cmake/catalogue.tsv)
    list(GET catalogue_fields 0 catalogue_name)
    list(APPEND CATALOGUE_PROGRAMS ${catalogue_name})
    set(catalogue_index 1)
    foreach(catalogue_key WHAT WHAT_NL TEXTS CATEGORIES SCREEN_KEYS SCREEN_SECOND)
      list(GET catalogue_fields ${catalogue_index} catalogue_value)
      if(catalogue_value STREQUAL "-")
        set(catalogue_value "")
      endif()
      if(catalogue_key STREQUAL "CATEGORIES")
        string(REPLACE "," ";" catalogue_value "${catalogue_value}")
      endif()
      set(CATALOGUE_${catalogue_name}_${catalogue_key} "${catalogue_value}")
      math(EXPR catalogue_index "${catalogue_index} + 1")
    endforeach()
  endforeach()
endmacro()
