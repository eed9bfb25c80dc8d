# Every target of the project gets the same warnings, as PRIVATE options.
function(hashdemo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(HASHDEMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
