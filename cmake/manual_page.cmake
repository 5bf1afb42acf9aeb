# Writes a program's manual page (section 6) from its own source beside its
# code and the collection's tables: cmake -P manual_page.cmake with
#   NAME      the program            WHAT      what it is (the catalogue's)
#   SOURCE    its source, NAME.man   KEYS      cmake/keys.tsv (its rows:
#                                              program, screen, from, key,
#                                              does)
#   KIND      keyboard or form       SOUND     ON when it plays sound
#   VERSION   the collection's       DATE      the version's date
#   PACKAGE   the package's name     OUTPUT    the page to write
#
# The source holds the parts only the program can say, in a light markup:
# lines starting with "#" are comments; a line of capitals alone ("SCREENS")
# starts a section of that heading; "* TERM" starts a paragraph tagged with
# TERM (a screen, an entry, a control); a blank line ends a paragraph. Its
# DESCRIPTION comes first; the sections it has besides come after OPTIONS.
# This script adds the name, the synopsis, the options, the keys of each
# screen as the table of keys lists them (KEYS, a keyboard program's), the
# keys of the window, the exit status, the environment and SEE ALSO (the
# programs the source names under SEE ALSO, then the README).

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/tables.cmake)

foreach(required NAME WHAT SOURCE KIND VERSION DATE PACKAGE OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "manual_page.cmake: ${required} is not set")
  endif()
endforeach()

# Text as roff reads it: backslashes and minus signs escaped, no line that
# starts with a control character. CMake's list separators and brackets are
# kept out of the lists by placeholders, and put back here.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)
string(ASCII 4 row_mark)
function(roff_text variable text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The lines of a file, each kept whole.
function(read_lines variable path)
  file(READ "${path}" content)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "[" "${open_bracket}" content "${content}")
  string(REPLACE "]" "${close_bracket}" content "${content}")
  string(REPLACE "\n" ";" content "${content}")
  set(${variable} "${content}" PARENT_SCOPE)
endfunction()

# ------------------------------------------------- the program's own parts
# Each section's roff, by heading, in the source's order.
read_lines(source_lines "${SOURCE}")
set(sections "")
set(section "")
set(see_also "")
set(in_paragraph FALSE)
foreach(line IN LISTS source_lines)
  if(line MATCHES "^#")
    continue()
  endif()
  if(line MATCHES "^[A-Z][A-Z ]*[A-Z]$")
    set(section "${line}")
    string(REPLACE " " "_" section_id "${section}")
    list(APPEND sections "${section_id}")
    set(body_${section_id} "")
    set(in_paragraph FALSE)
    continue()
  endif()
  if(line STREQUAL "")
    set(in_paragraph FALSE)
    continue()
  endif()
  if(section STREQUAL "")
    message(FATAL_ERROR "${SOURCE}: text before the first section: ${line}")
  endif()
  if(section STREQUAL "SEE ALSO")
    string(REGEX MATCHALL "[a-z][a-z0-9-]*" names "${line}")
    list(APPEND see_also ${names})
    continue()
  endif()
  if(line MATCHES "^\\* (.*)$")
    roff_text(term "${CMAKE_MATCH_1}")
    string(APPEND body_${section_id} ".TP\n.B ${term}\n")
    set(in_paragraph TRUE)
    continue()
  endif()
  if(NOT in_paragraph)
    string(APPEND body_${section_id} ".PP\n")
    set(in_paragraph TRUE)
  endif()
  roff_text(text "${line}")
  string(APPEND body_${section_id} "${text}\n")
endforeach()
if(NOT "DESCRIPTION" IN_LIST sections)
  message(FATAL_ERROR "${SOURCE}: no DESCRIPTION")
endif()

# ------------------------------------------------------------------ keys
# A key as the table names it (KeyboardEvent.key's names, and "Space",
# "any", "entry:CHARS", "text"), as the page shows it; ALONE is false when
# the screen reads other keys beside it, so that "any" is any other key.
function(key_words variable key alone)
  if(key STREQUAL "any")
    if(alone)
      set(key "any key")
    else()
      set(key "any other key")
    endif()
  elseif(key STREQUAL "text")
    set(key "text entry")
  elseif(key MATCHES "^entry:(.*)$")
    set(key "entry (${CMAKE_MATCH_1})")
  elseif(key MATCHES "^Arrow(Up|Down|Left|Right)$")
    set(key "${CMAKE_MATCH_1}")
  endif()
  roff_text(key "${key}")
  # A macro's argument: a double quote would end it.
  string(REPLACE "\"" "\\(dq" key "${key}")
  set(${variable} "${key}" PARENT_SCOPE)
endfunction()

set(keys_part "")
if(KIND STREQUAL "keyboard")
  set(screens "")
  if(NOT DEFINED KEYS OR NOT EXISTS "${KEYS}")
    message(FATAL_ERROR "manual_page.cmake: no table of keys for ${NAME}: ${KEYS}")
  endif()
  read_lines(key_lines "${KEYS}")
  # The program's rows, each as the screen's name and the row.
  set(rows "")
  foreach(line IN LISTS key_lines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    table_fields(fields "${line}" 5 "${KEYS}")
    list(GET fields 0 program)
    if(NOT program STREQUAL NAME)
      continue()
    endif()
    list(GET fields 1 screen)
    string(MD5 screen_id "${screen}")
    if(NOT screen_id IN_LIST screens)
      list(APPEND screens ${screen_id})
      # The screen's heading, its first letter a capital.
      string(SUBSTRING "${screen}" 0 1 first)
      string(SUBSTRING "${screen}" 1 -1 rest)
      string(TOUPPER "${first}" first)
      roff_text(screen_text "${first}${rest}")
      set(screen_${screen_id} ".SS ${screen_text}\n")
      set(screen_keys_${screen_id} 0)
    endif()
    math(EXPR screen_keys_${screen_id} "${screen_keys_${screen_id}} + 1")
    list(APPEND rows "${screen_id}${row_mark}${line}")
  endforeach()
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^([^${row_mark}]*)${row_mark}(.*)$" row "${row}")
    set(screen_id "${CMAKE_MATCH_1}")
    string(REPLACE "\t" ";" fields "${CMAKE_MATCH_2}")
    list(GET fields 3 key)
    list(GET fields 4 does)
    if(screen_keys_${screen_id} EQUAL 1)
      set(alone TRUE)
    else()
      set(alone FALSE)
    endif()
    key_words(key_text "${key}" ${alone})
    roff_text(does_text "${does}")
    string(APPEND screen_${screen_id} ".TP\n.B ${key_text}\n${does_text}\n")
  endforeach()
  string(APPEND keys_part ".SH KEYS\n")
  if(NOT screens)
    message(FATAL_ERROR "${KEYS}: no keys of ${NAME}")
  endif()
  string(APPEND keys_part
         "The keys each screen reads; a key a screen does not list does nothing\n"
         "there, but for the keys of the window below.\n")
  foreach(screen_id IN LISTS screens)
    string(APPEND keys_part "${screen_${screen_id}}")
  endforeach()
  string(APPEND keys_part
         ".SS The window\n"
         "Whatever the program shows, its window also answers these:\n"
         ".TP\n.B Alt+Enter\nswitches between the window and full screen, and back.\n"
         ".TP\n.B Ctrl+S\npauses the program until the next key, which the program does not see.\n"
         ".TP\n.B Ctrl+C\nends the program at once.\n"
         ".PP\nThe close button ends the program at its next step, even inside a wait.\n"
         "When the program stops on an error, a box asks whether to go on:\n"
         ".B Y\nor\n.B Enter\nfor Yes,\n.B N\nor\n.B Escape\nfor No.\n")
endif()

# ------------------------------------------------------------- the page
string(TOUPPER "${NAME}" title)
roff_text(name_text "${NAME}")
roff_text(what_text "${WHAT}")
set(page ".\\\" The manual page of ${NAME}, written by cmake/manual_page.cmake from\n")
string(APPEND page ".\\\" its source beside its code and the collection's tables.\n")
string(APPEND page ".TH ${title} 6 ${DATE} \"${PACKAGE} ${VERSION}\" \"Games and demonstrations\"\n")
# No word is hyphenated (the man macros read HY at every paragraph): names
# of programs and variables stay whole.
string(APPEND page ".nr HY 0\n")
string(APPEND page ".SH NAME\n${name_text} \\- ${what_text}\n")
string(APPEND page ".SH SYNOPSIS\n.B ${name_text}\n.RB [ \\-\\-help | \\-\\-version ]\n")
string(APPEND page ".SH DESCRIPTION\n${body_DESCRIPTION}")
string(APPEND page ".SH OPTIONS\n"
       "Without an argument the program opens its window and runs.\n"
       ".TP\n.B \\-\\-help\nprints a short usage, in the language of the program's texts, and ends.\n"
       ".TP\n.B \\-\\-version\nprints the program's name and the collection's version, and ends.\n"
       ".PP\nAny other argument is refused with a line on standard error and exit status 2,\n"
       "before any window opens.\n")
foreach(section_id IN LISTS sections)
  if(section_id STREQUAL "DESCRIPTION" OR section_id STREQUAL "SEE_ALSO")
    continue()
  endif()
  string(REPLACE "_" " " heading "${section_id}")
  string(APPEND page ".SH ${heading}\n${body_${section_id}}")
  # The keys come after the screens they belong to.
  if(section_id STREQUAL "SCREENS")
    string(APPEND page "${keys_part}")
    set(keys_part "")
  endif()
endforeach()
string(APPEND page "${keys_part}")

string(APPEND page ".SH EXIT STATUS\n.TP\n.B 0\nThe program ended: ")
if(KIND STREQUAL "keyboard")
  string(APPEND page "by its own end, the close button, Ctrl+C, or No in an error box.\n")
else()
  string(APPEND page "by its End button or by closing its main form.\n")
endif()
string(APPEND page ".TP\n.B 1\nThe display could not be opened.\n"
       ".TP\n.B 2\nAn argument other than \\-\\-help or \\-\\-version was given.\n")
if(SOUND)
  string(APPEND page ".TP\n.B 111\nThere is no sound device (see\n.B ALSOFT_DRIVERS\nbelow).\n"
         ".TP\n.B 222\nThe sound device could not be set up.\n")
endif()

string(APPEND page ".SH ENVIRONMENT\n.TP\n.B DISPLAY\nThe X display the window opens on.\n")
if(SOUND)
  string(APPEND page ".TP\n.B ALSOFT_DRIVERS\n"
         "The sound outputs OpenAL Soft may use. On a machine without a sound device\n"
         "the program ends at once with exit status 111;\n"
         ".B ALSOFT_DRIVERS=null\nlets it run without sound:\n"
         ".PP\n.RS\n.EX\nALSOFT_DRIVERS=null ${name_text}\n.EE\n.RE\n")
endif()

string(APPEND page ".SH SEE ALSO\n")
set(separator "")
foreach(other IN LISTS see_also)
  string(APPEND page "${separator}.BR ${other} (6)")
  set(separator ",\n")
endforeach()
if(see_also)
  string(APPEND page "\n.PP\n")
endif()
string(REPLACE "-" "\\-" package_text "${PACKAGE}")
string(APPEND page
       "The collection's README, \\%share/doc/${package_text}/README.md under the\n"
       "prefix it was installed to (/usr for the Debian package).\n")

file(WRITE "${OUTPUT}" "${page}")
