# A scripted lab session run through the real program (--lab --transcript)
# and held to its checked-in transcript, byte for byte.
#   cmake -DPROGRAM=... -DCOMMANDS=....commands -DTRANSCRIPT=....transcript
#         [-DLANGUAGE=en] -P design_session.cmake
# A change to the lab's own pages (its help page, say) changes the sessions
# too: scripts/records.sh writes them again, to be read over before they are
# checked in.
set(language)
if(LANGUAGE)
  set(language --lang ${LANGUAGE})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${PROGRAM} --lab ${language} --transcript
  INPUT_FILE ${COMMANDS}
  OUTPUT_VARIABLE written
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the session ended with ${status}: ${errors}")
endif()
file(READ ${TRANSCRIPT} expected)
if(NOT written STREQUAL expected)
  # Where they part: the first line that differs, with its page and number.
  string(REPLACE "\f" "\n<page>\n" written_lines "${written}")
  string(REPLACE "\f" "\n<page>\n" expected_lines "${expected}")
  string(REPLACE ";" "\\;" written_lines "${written_lines}")
  string(REPLACE ";" "\\;" expected_lines "${expected_lines}")
  string(REPLACE "\n" ";" written_lines "${written_lines}")
  string(REPLACE "\n" ";" expected_lines "${expected_lines}")
  list(LENGTH written_lines written_count)
  list(LENGTH expected_lines expected_count)
  set(page 1)
  set(line 0)
  set(index 0)
  while(index LESS written_count AND index LESS expected_count)
    list(GET written_lines ${index} w)
    list(GET expected_lines ${index} e)
    if(e STREQUAL "<page>")
      math(EXPR page "${page} + 1")
      set(line 0)
    else()
      math(EXPR line "${line} + 1")
    endif()
    if(NOT w STREQUAL e)
      break()
    endif()
    math(EXPR index "${index} + 1")
  endwhile()
  set(w "(the end)")
  set(e "(the end)")
  if(index LESS written_count)
    list(GET written_lines ${index} w)
  endif()
  if(index LESS expected_count)
    list(GET expected_lines ${index} e)
  endif()
  message(FATAL_ERROR "the session differs from ${TRANSCRIPT} first on page ${page}, "
    "line ${line}:\n  written:  \"${w}\"\n  expected: \"${e}\"")
endif()
