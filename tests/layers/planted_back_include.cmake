# Copies the four layer folders and the command's, plants one include in each of the ways the rule
# forbids (a core file including the expressions; a leak through a header: the zone in use
# including the settings reader, which every file that includes the core's face would then see; a
# cycle inside the core; a folder of the command including one above it; the core including the
# command) and expects the check to name each.
#
#   cmake -DPYTHON=python3 -DCHECK=check_layers.py -DSOURCE_DIR=dir -DWORK_DIR=dir -P this
cmake_minimum_required(VERSION 3.25)

function(check_planted name file line expected)
  set(tree "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${tree}")
  foreach(folder core module expressions host_standin)
    file(COPY "${SOURCE_DIR}/${folder}" DESTINATION "${tree}")
  endforeach()
  file(COPY "${SOURCE_DIR}/tools/chronomark" DESTINATION "${tree}/tools")
  file(READ "${tree}/${file}" text)
  file(WRITE "${tree}/${file}" "${line}\n${text}")
  execute_process(COMMAND "${PYTHON}" "${CHECK}" --root "${tree}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status EQUAL 0 OR NOT out MATCHES "${expected}")
    message(FATAL_ERROR "${name}: the check passed or missed it (status ${status}):\n${out}")
  endif()
endfunction()

check_planted(back_include core/to_local_fields.cpp "#include \"expressions/expressions.h\""
              "core/to_local_fields.cpp \\(core\\) includes expressions/expressions.h")
check_planted(leak_through_header core/zone_state.h "#include \"core/zone_settings.h\""
              "add_rows.h \\(expressions\\) sees core/zone_settings.h \\(core\\) through core/time")
check_planted(cycle core/zone_settings.h "#include \"core/tz_parser.h\""
              "go round in a circle")
check_planted(tool_back_include tools/chronomark/wording/time_wording.h
              "#include \"tools/chronomark/explain/words.h\""
              "time_wording.h \\(tool wording\\) includes tools/chronomark/explain/words.h")
check_planted(core_includes_the_command core/to_local_fields.cpp
              "#include \"tools/chronomark/session.h\""
              "core/to_local_fields.cpp \\(core\\) includes tools/chronomark/session.h")
