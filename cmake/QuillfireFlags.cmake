# Warning and sanitizer flags shared by every target of the project.
set(QF_WARNINGS -Wall -Wextra)
if(QF_WERROR)
  list(APPEND QF_WARNINGS -Werror)
endif()
# GCC takes a source compiled inside a unity batch for a header and warns of
# every file-local type used in a class of that file; in a source file that
# use is sound.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QF_WARNINGS -Wno-subobject-linkage)
endif()

if(QF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer builds (make test's third half) build only the tests that
# run threads; it cannot be combined with the address sanitizer.
if(QF_TSAN)
  if(QF_SANITIZE)
    message(FATAL_ERROR "QF_TSAN and QF_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

function(qf_target_flags target)
  target_compile_options(${target} PRIVATE ${QF_WARNINGS})
endfunction()

# libFuzzer builds instrument the whole project for coverage. They compile
# the baseline of vectorised loops only: the resolvers that choose between
# target clones run while the library is relocated, before the sanitizer
# runtimes are up, and their instrumentation crashes there.
if(QF_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_compile_definitions(QF_NO_SIMD)
endif()
