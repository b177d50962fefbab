# What `cmake --install` puts under the prefix, by component. The library
# folder is lib/, or lib/<multiarch>/ (lib/x86_64-linux-gnu/) when the tree
# is configured for the prefix /usr, as for the Debian packages. Each
# component keeps its docs in share/doc/<its package>/, with the copyright
# file and the Debian changelog (packaging/debian/):
#
#   Runtime      libZORPlatform.so.1.0.0, libZORPLMCompassBaseLight.so.1.0.0 and
#                their .so.1 links (the SONAMEs);
#                share/doc/libzorplmcompassbaselight1/
#   Development  include/ZORPLMCompassBaseLight/ (every public header, flat),
#                the .so links, <libdir>/cmake/ZORPLMCompassBaseLight/ (the
#                CMake package), <libdir>/pkgconfig/ (one file per library);
#                share/doc/libzorplmcompassbaselight-dev/: the README, the
#                changelog and docs/
#   Host         bin/compass-host, its manual page share/man/man1/compass-host.1.gz
#                and bash completion share/bash-completion/completions/compass-host;
#                share/doc/compass-host/: the docs of its scenes, output and glb
#
# The CMake package gives the targets ZOR::ZORPLMCompassBaseLight and
# ZOR::ZORPlatform with their include folder, language level and the
# framework as a dependency of the library.
include(CMakePackageConfigHelpers)

set(ZOR_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZORPLMCompassBaseLight)
set(ZOR_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# All public headers land in one folder: two with the same name would
# overwrite each other there.
set(header_names)
foreach(target IN ITEMS ZORPlatform ZORPLMCompassBaseLight)
  get_target_property(headers ${target} PUBLIC_HEADER)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    if(name IN_LIST header_names)
      message(FATAL_ERROR "Two public headers are named ${name}; the installed SDK keeps its headers in one folder")
    endif()
    list(APPEND header_names ${name})
  endforeach()
endforeach()

install(TARGETS ZORPlatform ZORPLMCompassBaseLight
  EXPORT ZORPLMCompassBaseLightTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
  PUBLIC_HEADER DESTINATION ${ZOR_INSTALL_INCLUDEDIR} COMPONENT Development)

install(EXPORT ZORPLMCompassBaseLightTargets
  NAMESPACE ZOR::
  DESTINATION ${ZOR_INSTALL_CMAKEDIR}
  COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZORPLMCompassBaseLightConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZORPLMCompassBaseLightConfig.cmake
  INSTALL_DESTINATION ${ZOR_INSTALL_CMAKEDIR})
# Any 1.x release serves a program that asked for 1.0.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZORPLMCompassBaseLightConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/ZORPLMCompassBaseLightConfig.cmake
    ${PROJECT_BINARY_DIR}/ZORPLMCompassBaseLightConfigVersion.cmake
  DESTINATION ${ZOR_INSTALL_CMAKEDIR}
  COMPONENT Development)

# pkg-config files find the prefix from their own place (${pcfiledir}), so
# that they stay right whatever prefix `cmake --install --prefix` chose.
# Folders given as absolute paths are written as they are.
function(zor_pkgconfig_path oVariable iDirectory)
  if(IS_ABSOLUTE ${iDirectory})
    set(${oVariable} ${iDirectory} PARENT_SCOPE)
  else()
    set(${oVariable} "\${prefix}/${iDirectory}" PARENT_SCOPE)
  endif()
endfunction()

function(zor_install_pkgconfig_file iName)
  if(IS_ABSOLUTE ${ZOR_INSTALL_PKGCONFIGDIR})
    set(ZOR_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
  else()
    file(RELATIVE_PATH to_prefix /prefix/${ZOR_INSTALL_PKGCONFIGDIR} /prefix)
    string(REGEX REPLACE "/$" "" to_prefix ${to_prefix})
    set(ZOR_PC_PREFIX "\${pcfiledir}/${to_prefix}")
  endif()
  zor_pkgconfig_path(ZOR_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR})
  zor_pkgconfig_path(ZOR_PC_INCLUDEDIR ${ZOR_INSTALL_INCLUDEDIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${iName}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${iName}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${iName}.pc
    DESTINATION ${ZOR_INSTALL_PKGCONFIGDIR}
    COMPONENT Development)
endfunction()
zor_install_pkgconfig_file(ZORPlatform)
zor_install_pkgconfig_file(ZORPLMCompassBaseLight)

# The packages, named here because each component's docs go to the folder of
# its package: share/doc/<package>/, as Debian wants, under any prefix.
set(ZOR_RUNTIME_PACKAGE libzorplmcompassbaselight${PROJECT_VERSION_MAJOR})
set(ZOR_DEVELOPMENT_PACKAGE libzorplmcompassbaselight-dev)
set(ZOR_HOST_PACKAGE compass-host)
set(ZOR_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)

# The Debian changelog is the project's list of releases; its latest entry
# names the maintainer, and its version must be the project's.
file(STRINGS ${ZOR_DEBIAN_DIR}/changelog changelog_heading LIMIT_COUNT 1 REGEX "^[a-z0-9.+-]+ \\(")
file(STRINGS ${ZOR_DEBIAN_DIR}/changelog changelog_trailer LIMIT_COUNT 1 REGEX "^ -- ")
string(REGEX REPLACE "^[^(]*\\(([^)]*)\\).*" "\\1" changelog_version "${changelog_heading}")
string(REGEX REPLACE "^ -- (.*>)  .*" "\\1" ZOR_MAINTAINER "${changelog_trailer}")
if(NOT changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/debian/changelog is at version ${changelog_version}, the project at "
    "${PROJECT_VERSION}: give the new release its entry there")
endif()

# The copyright file in the machine-readable format, made from LICENSE: its
# copyright line, then its text as the licence's paragraph.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license}")
set(ZOR_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" license "${license}")
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " ZOR_LICENSE_TEXT " ${license}")
configure_file(${ZOR_DEBIAN_DIR}/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)

# Debian wants the changelog compressed as gzip -9n does it: the best
# compression, no name and no time in the header, so that it is the same in
# every build.
find_program(ZOR_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
  COMMAND ${ZOR_GZIP} -9n -c ${ZOR_DEBIAN_DIR}/changelog > ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${ZOR_DEBIAN_DIR}/changelog
  VERBATIM)
add_custom_target(ZORDebianChangelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)

# zor_install_package_docs(<component> <package> [<file>...])
# The copyright file, the changelog and the given files in share/doc/<package>/.
function(zor_install_package_docs iComponent iPackage)
  set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${iPackage})
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz ${ARGN}
    DESTINATION ${docdir}
    COMPONENT ${iComponent})
endfunction()

set(host_docs ${PROJECT_SOURCE_DIR}/docs/scene-format.md ${PROJECT_SOURCE_DIR}/docs/host-output.md
  ${PROJECT_SOURCE_DIR}/docs/cad.md)
file(GLOB docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
zor_install_package_docs(Runtime ${ZOR_RUNTIME_PACKAGE})
zor_install_package_docs(Development ${ZOR_DEVELOPMENT_PACKAGE} ${PROJECT_SOURCE_DIR}/README.md
  ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
# All the docs, the host's included: the README's links into docs/ hold in
# the installed copy too.
install(FILES ${docs}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${ZOR_DEVELOPMENT_PACKAGE}/docs
  COMPONENT Development)

if(TARGET compass-host)
  # The host finds the libraries installed beside it, under any prefix.
  file(RELATIVE_PATH bin_to_lib /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(compass-host PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  install(TARGETS compass-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Host)
  get_target_property(manual_page compass-host ZOR_MANUAL_PAGE)
  get_target_property(bash_completion compass-host ZOR_BASH_COMPLETION)
  install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Host)
  install(FILES ${bash_completion} RENAME compass-host
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions COMPONENT Host)
  zor_install_package_docs(Host ${ZOR_HOST_PACKAGE} ${host_docs})
endif()
