# The rule that makes a file for the linker from the table of entries (the
# export definition, the version script): the C preprocessor alone on a
# template of entries/ that includes table/entrees.tab, run again when the
# template or any table file changes.
function(preprocesser_table modele sortie commentaire)
  add_custom_command(
    OUTPUT ${sortie}
    COMMAND ${CMAKE_C_COMPILER} -E -P -undef -x c -I${CMAKE_SOURCE_DIR} ${modele} -o ${sortie}
    DEPENDS ${modele} ${TABLES_ENTREES}
    COMMENT "${commentaire}")
endfunction()
