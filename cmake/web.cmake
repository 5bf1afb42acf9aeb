# The compiler and linker settings of the browser edition (emscripten).
#
# Exceptions stay on: a stop ends the program by unwinding it. Memory grows
# as a program needs, and the stack is the desktop's 8 MB.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXECUTABLE_SUFFIX ".js")
