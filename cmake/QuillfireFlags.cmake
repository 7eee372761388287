# Warning and sanitizer flags shared by every target of the project.
set(QF_WARNINGS -Wall -Wextra)
if(QF_WERROR)
  list(APPEND QF_WARNINGS -Werror)
endif()

if(QF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(qf_target_flags target)
  target_compile_options(${target} PRIVATE ${QF_WARNINGS})
endfunction()

# libFuzzer builds instrument the whole project for coverage.
if(QF_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
