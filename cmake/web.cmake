# The compiler and linker settings of the browser edition (emscripten).
#
# Exceptions stay on: a stop ends the program by unwinding it. Emscripten
# catches a throw with a JavaScript wrapper around each call that might throw
# through a frame with a `catch` or with destructors to run, which made every
# call of the programs' work a call out of WebAssembly and back. So only the
# functions that catch a program's throws get that code (kWebCatchingFunctions,
# by their linker names: the runtime's catch of a stop and the page's catch of
# a failure); every other call is a plain call. A throw then passes the frames
# between without running their destructors: a stop ends the program, and
# after it the page only shows the last screen, so nothing those frames held
# is used again. Code that catches a throw of its own and goes on (a program
# that starts afresh, the node tools) is built with catching everywhere:
# web_catches_everywhere(TARGET) or a source's COMPILE_OPTIONS
# ${kWebCatchingEverywhere}. Memory grows as a program needs, and the stack is
# the desktop's 8 MB.
set(kWebCatchingFunctions
  _ZN6screen7Runtime7RunMainERKNSt3__28functionIFvvEEE  # screen::Runtime::RunMain
  _ZN6screen9RunInPageERKNS_7ProgramE)                  # screen::RunInPage
list(JOIN kWebCatchingFunctions "," catching)
add_compile_options(-fexceptions "-sEXCEPTION_CATCHING_ALLOWED=[${catching}]")
set(kWebCatchingEverywhere "-sEXCEPTION_CATCHING_ALLOWED=[]")
function(web_catches_everywhere target)
  target_compile_options(${target} PRIVATE ${kWebCatchingEverywhere})
endfunction()
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXECUTABLE_SUFFIX ".js")
