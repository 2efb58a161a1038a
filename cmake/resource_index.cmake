# cmake -DRESOURCES=DIR -DOUTPUT=FILE -P resource_index.cmake: writes the index of the documents
# under DIR (Assets/Resources), one path a line in name order, for packages whose folders cannot
# be listed at run time. The file is rewritten only when its text changes.
file(GLOB_RECURSE documents RELATIVE "${RESOURCES}" "${RESOURCES}/*.json")
list(SORT documents)
list(JOIN documents "\n" text)
if(documents)
  string(APPEND text "\n")
endif()
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
