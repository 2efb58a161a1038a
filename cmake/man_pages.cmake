# cmake -DDAUB=<daub> -DHELP2MAN=<help2man> -DINCLUDE=<daub.h2m> -DCOMMAND_INCLUDE=<command.h2m>
#       -DOUT=<folder> -P man_pages.cmake
# Makes daub(1) and one page per command (daub-validate(1), ...) from the help itself: the
# commands are those `daub --help` lists, so a new command gets its page without a word here.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/bin)

execute_process(COMMAND ${DAUB} --help OUTPUT_VARIABLE help RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${DAUB} --help failed")
endif()
string(REGEX REPLACE ".*\nSubcommands:\n" "" commands "${help}")
string(REGEX REPLACE "\n\n.*" "" commands "${commands}")
string(REPLACE "\n" ";" commands "${commands}")
execute_process(COMMAND ${DAUB} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^daub " "" version "${version}")

# help2man runs a program by its name; a wrapper gives each command one, and the usage line says
# "daub" whatever the build folder.
function(man_page page arguments name)
  set(wrapper ${OUT}/bin/${page})
  file(WRITE ${wrapper} "#!/bin/bash\nexec -a daub '${DAUB}' ${arguments} \"$@\"\n")
  file(CHMOD ${wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(includes)
  foreach(include ${ARGN})
    list(APPEND includes --include ${include})
  endforeach()
  execute_process(COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section 1 --name ${name}
                          --version-string "${page} ${version}" ${includes}
                          --output ${OUT}/${page}.1 ${wrapper}
                  RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "help2man failed on ${page}")
  endif()
endfunction()

set(see_also "[SEE ALSO]\nOne page per command:")
foreach(line ${commands})
  string(REGEX MATCH "^  ([a-z]+) +(.*)$" found "${line}")
  if(found)
    man_page(daub-${CMAKE_MATCH_1} ${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" ${COMMAND_INCLUDE})
    string(APPEND see_also "\n.BR daub-${CMAKE_MATCH_1} (1)")
  endif()
endforeach()
file(WRITE ${OUT}/bin/see_also.h2m "${see_also}\n.PP\nThe makers' manual, \\fI<prefix>/share/doc/daub/docs/levels.md\\fR.\n")
man_page(daub "" "a puzzle of sponges and paint, and the tools to make its levels" ${INCLUDE}
         ${OUT}/bin/see_also.h2m)
file(REMOVE_RECURSE ${OUT}/bin)
