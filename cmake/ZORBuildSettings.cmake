# Compiler settings shared by every target of the project.

if(ZOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings of the project's own targets.
function(zor_target_settings iTarget)
  target_compile_options(${iTarget} PRIVATE -Wall -Wextra -Wpedantic)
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
# library can really be unloaded.
function(zor_shared_library_settings iTarget)
  zor_target_settings(${iTarget})
  set_target_properties(${iTarget} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${iTarget} PRIVATE -fno-gnu-unique)
  target_link_options(${iTarget} PRIVATE -Wl,--no-undefined)
endfunction()
