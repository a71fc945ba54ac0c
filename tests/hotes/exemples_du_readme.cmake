# The README shows the example hosts as they are tested: each file must stand
# in it whole.
file(READ ${README} readme)
foreach(exemple ${EXEMPLES})
  file(READ ${exemple} texte)
  string(FIND "${readme}" "${texte}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "README.md does not show ${exemple} as it is")
  endif()
endforeach()
