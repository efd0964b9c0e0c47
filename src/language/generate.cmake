# The text table: the readable UTF-8 sources in language/text/ become a Latin-1 table in static
# storage and a header of row constants, checked on the way (tools/textgen).
set(TEXT_TABLE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/language/text/en.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/language/text/fr.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/language/text/de.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/language/text/it.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/language/text/es.txt)
set(TEXT_TABLE_OUT ${CMAKE_CURRENT_BINARY_DIR}/generated/language)
file(MAKE_DIRECTORY ${TEXT_TABLE_OUT})

add_custom_command(
  OUTPUT ${TEXT_TABLE_OUT}/TextRows.h ${TEXT_TABLE_OUT}/TextTableData.cpp
  COMMAND textgen ${TEXT_TABLE_OUT}/TextRows.h ${TEXT_TABLE_OUT}/TextTableData.cpp language/TextTableData.h
          ${TEXT_TABLE_SOURCES}
  DEPENDS textgen ${TEXT_TABLE_SOURCES}
  COMMENT "Checking and generating the text table"
  VERBATIM)
target_sources(qel PRIVATE ${TEXT_TABLE_OUT}/TextRows.h ${TEXT_TABLE_OUT}/TextTableData.cpp)
