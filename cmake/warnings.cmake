# The warnings every target of the program is built with, and errors in CI.
function(hashdemo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  # Every way the program grows (a strategy, a hash function, a question kind,
  # a language) is an enumeration that switches name case by case: a value one
  # of them misses stops every build, not only the warnings-as-errors one.
  target_compile_options(${target} PRIVATE -Werror=switch)
  if(HASHDEMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
