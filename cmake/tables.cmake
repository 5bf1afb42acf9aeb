# table_fields(VARIABLE LINE COUNT TABLE): the fields of a line of one of the
# collection's tables (fields apart by tabs) as a list in VARIABLE; the
# configuration stops when the line has not COUNT of them.
function(table_fields variable line count table)
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields found)
  if(NOT found EQUAL count)
    message(FATAL_ERROR "${table}: not ${count} fields: ${line}")
  endif()
  set(${variable} "${fields}" PARENT_SCOPE)
endfunction()
