# Writes a copy of a file with another file's bytes in place of a marker
# that it holds exactly once:
#   cmake -DINPUT=page.html -DMARKER=/*scorm*/ -DINSERT=scorm.js -DOUTPUT=out.html -P splice.cmake
file(READ ${INPUT} text)
file(READ ${INSERT} inserted)
string(FIND "${text}" "${MARKER}" first)
string(FIND "${text}" "${MARKER}" last REVERSE)
if(first EQUAL -1 OR NOT first EQUAL last)
  message(FATAL_ERROR "${INPUT} must hold ${MARKER} exactly once")
endif()
string(REPLACE "${MARKER}" "${inserted}" text "${text}")
file(WRITE ${OUTPUT} "${text}")
