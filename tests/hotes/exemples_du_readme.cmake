# The README and LISEZMOI.md show the example hosts as they are tested: each
# file named must stand in the document whole.
#   cmake -DDOCUMENT=README.md "-DEXEMPLES=a.c;b.pas" -P exemples_du_readme.cmake
get_filename_component(nom ${DOCUMENT} NAME)
file(READ ${DOCUMENT} document)
foreach(exemple ${EXEMPLES})
  file(READ ${exemple} texte)
  string(FIND "${document}" "${texte}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "${nom} does not show ${exemple} as it is")
  endif()
endforeach()
