# cmake -DDAUB=<daub> -DOUT=<folder> -P completions.cmake
# Writes bash, zsh and fish completions of daub from its own help: the commands `daub --help`
# lists, and the long options each command's --help lists, with the common ones everywhere.
file(MAKE_DIRECTORY ${OUT})

function(long_options help result)
  string(REGEX MATCHALL "\n  (-[a-zA-Z],)?--[a-z][a-z-]*" found "${help}")
  set(options)
  foreach(option ${found})
    string(REGEX REPLACE ".*(--[a-z][a-z-]*)$" "\\1" option "${option}")
    list(APPEND options ${option})
  endforeach()
  list(REMOVE_DUPLICATES options)
  set(${result} ${options} PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${DAUB} --help OUTPUT_VARIABLE help RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${DAUB} --help failed")
endif()
string(REGEX REPLACE "\nSubcommands:.*" "" top "${help}")
long_options("${top}" common)
string(REGEX REPLACE ".*\nSubcommands:\n" "" listing "${help}")
string(REGEX REPLACE "\n\n.*" "" listing "${listing}")
string(REPLACE "\n" ";" listing "${listing}")

set(names)
set(bash_cases)
set(zsh_commands)
set(zsh_cases)
string(JOIN " " common_words ${common})
set(fish "# daub's completions, made from its help.\ncomplete -c daub -f\n")
foreach(option ${common})
  string(SUBSTRING ${option} 2 -1 bare)
  string(APPEND fish "complete -c daub -l ${bare}\n")
endforeach()
foreach(line ${listing})
  if(NOT line MATCHES "^  ([a-z]+) +(.*)$")
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  string(REPLACE "'" "" description "${CMAKE_MATCH_2}")
  list(APPEND names ${name})
  execute_process(COMMAND ${DAUB} ${name} --help OUTPUT_VARIABLE command_help)
  long_options("${command_help}" options)
  string(JOIN " " words ${options})
  string(APPEND bash_cases "    ${name}) options='${words}' ;;\n")
  string(APPEND zsh_commands "    '${name}:${description}'\n")
  string(APPEND zsh_cases "    ${name}) compadd -- ${words} ${common_words}; _files ;;\n")
  string(APPEND fish "complete -c daub -n __fish_use_subcommand -a ${name} -d '${description}'\n")
  foreach(option ${options})
    string(SUBSTRING ${option} 2 -1 bare)
    string(APPEND fish "complete -c daub -n '__fish_seen_subcommand_from ${name}' -l ${bare}\n")
  endforeach()
  string(APPEND fish "complete -c daub -n '__fish_seen_subcommand_from ${name}' -F\n")
endforeach()
string(JOIN " " command_words ${names})

file(WRITE ${OUT}/daub.bash "# daub's completions, made from its help.
_daub() {
  local current=\${COMP_WORDS[COMP_CWORD]} command=\"\" options='${common_words}' word
  for word in \"\${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do
    case \" ${command_words} \" in *\" \$word \"*) command=\$word; break ;; esac
  done
  case \$command in
${bash_cases}  esac
  if [[ -z \$command && \$current != -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '${command_words}' -- \"\$current\")
  elif [[ \$current == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W \"\$options ${common_words}\" -- \"\$current\")
  else
    mapfile -t COMPREPLY < <(compgen -f -- \"\$current\")
  fi
}
complete -o filenames -F _daub daub
")
file(WRITE ${OUT}/_daub "#compdef daub
# daub's completions, made from its help.
local -a commands
commands=(
${zsh_commands})
if (( CURRENT == 2 )); then
  _describe 'command' commands
  compadd -- ${common_words}
  return
fi
case \$words[2] in
${zsh_cases}  *) compadd -- ${common_words}; _files ;;
esac
")
file(WRITE ${OUT}/daub.fish "${fish}")
