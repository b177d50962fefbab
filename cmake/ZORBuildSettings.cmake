# Compiler settings shared by every target of the project.

if(ZOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang links its static sanitizer runtime into programs only, so the
    # shared libraries (linked with --no-undefined) need the shared runtime.
    # One runtime for the whole process also lets a test program replace the
    # global operator new and delete. The runtime is not on the loader's
    # path: the programs and libraries find it through their run path.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
                    OUTPUT_VARIABLE ZOR_SANITIZER_RUNTIME_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options(-shared-libsan -Wl,-rpath,${ZOR_SANITIZER_RUNTIME_DIR})
  endif()
endif()

# Coverage: every object file records the lines and branches that ran, for
# gcovr. g++ only: the gcov data of clang differ.
if(ZOR_COVERAGE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "ZOR_COVERAGE needs g++")
  endif()
  add_compile_options(--coverage)
  add_link_options(--coverage)
endif()

# libFuzzer: every target carries the fuzzer's coverage instrumentation, so
# that a fuzzer is led by the branches of the library, the framework and the
# host alike. The fuzzer programs link libFuzzer itself (fuzz/).
if(ZOR_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZOR_BUILD_FUZZERS needs clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Hardening of every program and library of the project, as Debian builds
# its packages: stack protector, bounds-checked C library calls where the
# compiler knows the sizes (_FORTIFY_SOURCE, which needs optimisation and
# stays out of the sanitizer builds), and read-only relocations resolved at
# load time (relro, bindnow). Executables are position-independent by the
# compiler's default on Debian.
function(zor_hardening_settings iTarget)
  if(NOT ZOR_HARDENING)
    return()
  endif()
  target_compile_options(${iTarget} PRIVATE -fstack-protector-strong)
  if(NOT ZOR_SANITIZE)
    target_compile_options(${iTarget} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  target_link_options(${iTarget} PRIVATE -Wl,-z,relro -Wl,-z,now)
endfunction()

# Warnings of the project's own targets.
function(zor_target_settings iTarget)
  target_compile_options(${iTarget} PRIVATE -Wall -Wextra -Wpedantic)
  zor_hardening_settings(${iTarget})
  # g++ 12 warns of overlapping copies inside std::string when it inlines
  # string appends at -O2 and above (a known false positive of that release).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${iTarget} PRIVATE -Wno-restrict)
  endif()
  if(ZOR_WERROR)
    target_compile_options(${iTarget} PRIVATE -Werror)
  endif()
endfunction()

# A shared library with hidden visibility: only what its headers mark as
# exported leaves it. Static locals of inline code stay local, so that the
# library can really be unloaded: GCC would otherwise make them unique
# symbols, which pin the library in memory; clang never emits those.
function(zor_shared_library_settings iTarget)
  zor_target_settings(${iTarget})
  set_target_properties(${iTarget} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${iTarget} PRIVATE -fno-gnu-unique)
  endif()
  target_link_options(${iTarget} PRIVATE -Wl,--no-undefined)
endfunction()
