# The warnings every target of the program is built with, and errors in CI.
function(hashdemo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  # Every way the program grows (a strategy, a hash function, a question kind,
  # a language) is an enumeration that switches name case by case: a value one
  # of them misses stops every build, not only the warnings-as-errors one.
  target_compile_options(${target} PRIVATE -Werror=switch)
  # A table of texts that leaves a text out does not build either (g++ names
  # the field; designated initializers everywhere).
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Werror=missing-field-initializers>)
  if(HASHDEMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The parts the standard run never enters are linked apart from the run's
# own code: the whole program is optimised across its parts when it is linked
# (a native Release build), and that would lay them out among the run's
# functions. Built on their own, their code comes after the run's, so the
# pages the run touches hold little else (its peak memory counts them).
function(hashdemo_apart target)
  if(NOT EMSCRIPTEN)
    set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION_RELEASE OFF)
  endif()
endfunction()

# Of those, the ones whose speed no figure counts (the lab, the quiz, the
# workbench's commands, the reading of lines, the pictures) are built for
# size in a Release build, too. The browser edition is built for size
# everywhere already.
function(hashdemo_cold target)
  hashdemo_apart(${target})
  if(NOT EMSCRIPTEN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Os>)
  endif()
endfunction()
