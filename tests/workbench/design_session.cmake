# A scripted lab session run through the real program (--lab --transcript)
# and held to its checked-in transcript, byte for byte.
#   cmake -DPROGRAM=... -DCOMMANDS=....commands -DTRANSCRIPT=....transcript
#         [-DLANGUAGE=en] -P design_session.cmake
# A change to the lab's own pages (its help page, say) changes the sessions
# too: they are written again by
#   hashdemo --lab [--lang en] --transcript < design_X.commands > design_X.transcript
# in a UTF-8 locale, and read over before they are checked in.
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
  message(FATAL_ERROR "the session differs from ${TRANSCRIPT}:\n${written}")
endif()
