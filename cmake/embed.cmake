# Writes a C++ source that holds files' bytes, so that a program carries
# them: cmake -DOUTPUT=out.cpp -DHEADER=name.h -DNAMES="a;b" -DFILES="x;y" -P embed.cmake
# Each NAME becomes a std::string_view over the bytes of its FILE.
file(WRITE ${OUTPUT} "// Made by cmake/embed.cmake from the files named below; do not edit.\n")
file(APPEND ${OUTPUT} "#include \"${HEADER}\"\n\n")
list(LENGTH NAMES count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET NAMES ${i} name)
  list(GET FILES ${i} path)
  file(READ ${path} bytes HEX)
  string(LENGTH "${bytes}" hexLength)
  math(EXPR length "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  get_filename_component(shown ${path} NAME)
  file(APPEND ${OUTPUT} "// ${shown}\nstatic const char ${name}Bytes[] = {${bytes}'\\0'};\n")
  file(APPEND ${OUTPUT} "const std::string_view ${name}(${name}Bytes, ${length});\n\n")
endforeach()
