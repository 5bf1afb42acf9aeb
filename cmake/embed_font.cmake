# Writes the 8 x 16 code page 437 glyphs of a PSF1 font as a C++ array, one
# glyph a line.
# cmake -DFONT=default8x16.psf.gz -DOUTPUT=font.cpp -P embed_font.cmake
execute_process(COMMAND gzip -dc ${FONT} OUTPUT_FILE ${OUTPUT}.psf RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot read the font ${FONT}")
endif()
file(READ ${OUTPUT}.psf header LIMIT 4 HEX)
if(NOT header MATCHES "^3604")
  message(FATAL_ERROR "${FONT} is not a PSF1 font")
endif()
file(READ ${OUTPUT}.psf glyphs OFFSET 4 LIMIT 4096 HEX)
file(REMOVE ${OUTPUT}.psf)
string(LENGTH "${glyphs}" hex_length)
if(NOT hex_length EQUAL 8192)
  message(FATAL_ERROR "${FONT} holds fewer than 256 glyphs of 16 bytes")
endif()
set(lines "")
foreach(code RANGE 255)
  math(EXPR offset "${code} * 32")
  string(SUBSTRING "${glyphs}" ${offset} 32 glyph)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," glyph "${glyph}")
  math(EXPR code_hex "${code}" OUTPUT_FORMAT HEXADECIMAL)
  string(APPEND lines "    ${glyph}  // ${code_hex}\n")
endforeach()
file(WRITE ${OUTPUT}
"// Generated from ${FONT} (console-data, GPL-2): 256 glyphs of 8 x 16.\n"
"#include \"screen/core/raster.h\"\n"
"namespace screen {\n"
"const std::array<uint8_t, 256 * 16> kFont8x16 = {\n${lines}};\n"
"}  // namespace screen\n")
