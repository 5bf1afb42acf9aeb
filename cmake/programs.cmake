# add_keyboard_program(NAME kelvaro ENTRY two_worms::Main LIBRARY two_worms [SOUND])
#
# Builds the deliverable NAME: a main that runs ENTRY (a function
# `void ns::fn()` in LIBRARY) on the window host, and registers the program
# with the screen-replay tool.
function(add_keyboard_program)
  cmake_parse_arguments(P "SOUND" "NAME;ENTRY;LIBRARY" "" ${ARGN})
  string(REPLACE "::" ";" entry_parts "${P_ENTRY}")
  list(GET entry_parts 0 PROGRAM_NAMESPACE)
  list(GET entry_parts 1 PROGRAM_FUNCTION)
  set(PROGRAM_NAME ${P_NAME})
  if(P_SOUND)
    set(PROGRAM_SOUND true)
  else()
    set(PROGRAM_SOUND false)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program_main.cpp.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}_main.cpp @ONLY)
  # The window host may be missing only while the runtime is being built.
  if(TARGET screen_window)
    add_executable(${P_NAME} ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}_main.cpp)
    target_link_libraries(${P_NAME} PRIVATE ${P_LIBRARY} screen_window)
    if(P_SOUND)
      add_program_facts(${P_NAME} KEYBOARD SOUND)
    else()
      add_program_facts(${P_NAME} KEYBOARD)
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY KEYBOARD_PROGRAMS
               "${P_NAME}|${PROGRAM_NAMESPACE}|${PROGRAM_FUNCTION}|${PROGRAM_SOUND}|${P_LIBRARY}")
endfunction()

# add_program_facts(brimvane [KEYBOARD] [SOUND])
#
# Gives the program's executable (a target of that name) what it knows
# about itself (desktop/program_facts.h): its name, what it is and the
# language of its texts as the catalogue says, whether it sounds, whether it
# is a keyboard program or a form, and the command line every program
# reads. A program of the catalogue also gets its window icon, made in
# desktop/ from the pictures of its installed icons, and a manual page,
# made there from the source NAME.man beside its code
# (cmake/manual_page.cmake); any other (a test program) has neither.
function(add_program_facts NAME)
  cmake_parse_arguments(F "KEYBOARD;SOUND" "" "" ${ARGN})
  read_catalogue()
  set(FACTS_NAME ${NAME})
  set(FACTS_WHAT "${NAME}")
  set(FACTS_WHAT_NL "")
  set(FACTS_TEXTS "")
  set(FACTS_NO_ICON "const std::span<const std::uint32_t> kThisProgramIcon{};")
  if(NAME IN_LIST CATALOGUE_PROGRAMS)
    set(FACTS_WHAT "${CATALOGUE_${NAME}_WHAT}")
    set(FACTS_WHAT_NL "${CATALOGUE_${NAME}_WHAT_NL}")
    set(FACTS_TEXTS "${CATALOGUE_${NAME}_TEXTS}")
    set(FACTS_NO_ICON "")
    target_link_libraries(${NAME} PRIVATE ${NAME}_window_icon)
    # Its manual page's source is beside its code.
    set(manual ${CMAKE_CURRENT_SOURCE_DIR}/${NAME}.man)
    if(NOT EXISTS ${manual})
      message(FATAL_ERROR "${NAME} has no manual page source: ${manual}")
    endif()
    set_property(GLOBAL PROPERTY PROGRAM_MANUAL_${NAME} ${manual})
  endif()
  if(F_SOUND)
    set(FACTS_SOUND true)
  else()
    set(FACTS_SOUND false)
  endif()
  if(F_KEYBOARD)
    set(FACTS_KIND kKeyboard)
    set(kind keyboard)
  else()
    set(FACTS_KIND kForm)
    set(kind form)
  endif()
  set_property(GLOBAL PROPERTY PROGRAM_KIND_${NAME} ${kind})
  set_property(GLOBAL PROPERTY PROGRAM_SOUND_${NAME} ${F_SOUND})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program_facts.cpp.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_facts.cpp @ONLY)
  target_sources(${NAME} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_facts.cpp)
  target_link_libraries(${NAME} PRIVATE program_command_line)
endfunction()

# add_program_test(NAME two_worms_test SOURCES a.cpp b.cpp LIBRARIES two_worms)
#
# Test names are the cases' own names; the values of a table's cases are
# left out of them (NO_PRETTY_VALUES), so names stay the same from build to
# build.
function(add_program_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBRARIES} screen_core screen_test_support
                        screen_test_main)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# add_program_registry(screen_program_registry)
#
# A library of every keyboard program added so far with the registry of
# screen/runtime/program_registry.h: for the tools and hosts that run any
# program by name. Call it once every program has been added.
function(add_program_registry TARGET)
  get_property(programs GLOBAL PROPERTY KEYBOARD_PROGRAMS)
  set(declarations "")
  set(entries "")
  set(libraries "")
  foreach(program IN LISTS programs)
    string(REPLACE "|" ";" fields "${program}")
    list(GET fields 0 name)
    list(GET fields 1 ns)
    list(GET fields 2 fn)
    list(GET fields 3 sound)
    list(GET fields 4 library)
    string(APPEND declarations "namespace ${ns} { void ${fn}(); }\n")
    string(APPEND entries "    {\"${name}\", &${ns}::${fn}, ${sound}},\n")
    list(APPEND libraries ${library})
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/program_registry.cpp.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}.cpp @ONLY)
  add_library(${TARGET} STATIC ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}.cpp)
  target_link_libraries(${TARGET} PUBLIC ${libraries} screen_core)
endfunction()
