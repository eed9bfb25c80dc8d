# A choice added to an enum of design/design.h (or of HEADER, another header
# of design/) and to nothing else stops the build: its table's check fails,
# and so does every list of names for it.
#   cmake -DCXX=... -DSOURCE=<repo>/src -DWORK=<dir> -DENUM=Strategy
#         -DLAST=kDouble -DCHECKED=<file.cpp> -DEXPECT=<message> -P this
if(NOT HEADER)
  set(HEADER design/design.h)
endif()
file(READ ${SOURCE}/${HEADER} header)
string(REPLACE "${LAST}, kCount }" "${LAST}, kAdded, kCount }" changed "${header}")
if(changed STREQUAL header)
  message(FATAL_ERROR "${ENUM} does not end with ${LAST}, kCount")
endif()
file(MAKE_DIRECTORY ${WORK}/design)
file(WRITE ${WORK}/${HEADER} "${changed}")
# The copy comes first on the include path; everything else is the source's.
execute_process(
  COMMAND ${CXX} -std=c++20 -fsyntax-only -I${WORK} -I${SOURCE} ${CHECKED}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "${CHECKED} compiled with a ${ENUM} added")
endif()
string(FIND "${errors}" "${EXPECT}" at)
if(at LESS 0)
  message(FATAL_ERROR "the build stopped, but not with \"${EXPECT}\":\n${errors}")
endif()
message(STATUS "stopped: ${EXPECT}")
