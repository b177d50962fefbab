# Run by cpack after it made the packages (CPACK_POST_BUILD_SCRIPTS).
#
# Debian has the loader's cache updated through the ldconfig trigger, which
# the runtime package activates (packaging/debian/triggers). CPack (3.25)
# also writes a postinst and a postrm that call ldconfig into every package
# that holds shared libraries under /usr/lib; those two scripts are taken out
# of the runtime package here, which is then built again with dpkg-deb. Any
# other maintainer script stops the packaging: it would be lost.
find_program(ZOR_DPKG_DEB dpkg-deb REQUIRED)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  if(NOT name MATCHES "^${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME}_")
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/ldconfig-trigger/${CPACK_DEBIAN_RUNTIME_PACKAGE_NAME})
  file(REMOVE_RECURSE ${tree})
  get_filename_component(parent ${tree} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  execute_process(COMMAND ${ZOR_DPKG_DEB} --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  foreach(script IN ITEMS postinst postrm)
    if(NOT EXISTS ${tree}/DEBIAN/${script})
      continue()
    endif()
    file(READ ${tree}/DEBIAN/${script} text)
    # What is left without comments, blanks and the words of CPack's script.
    set(words "set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|ldconfig|fi")
    string(REGEX REPLACE "#[^\n]*\n|${words}|[ \t\n]" "" rest "${text}")
    if(NOT rest STREQUAL "")
      message(FATAL_ERROR "The ${script} of ${name} does more than call ldconfig:\n${text}")
    endif()
    file(REMOVE ${tree}/DEBIAN/${script})
  endforeach()
  if(NOT EXISTS ${tree}/DEBIAN/triggers)
    message(FATAL_ERROR "${name} activates no ldconfig trigger")
  endif()
  execute_process(COMMAND ${ZOR_DPKG_DEB} --root-owner-group -Zgzip --build ${tree} ${package}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
