# What `cmake --install` puts under the prefix, by component:
#
#   Runtime      lib/libZORPlatform.so.1.0.0, lib/libZORPLMCompassBaseLight.so.1.0.0,
#                their .so.1 links (the SONAMEs), the licence and the changelog
#   Development  include/ZORPLMCompassBaseLight/ (every public header, flat),
#                the .so links, lib/cmake/ZORPLMCompassBaseLight/ (the CMake
#                package), lib/pkgconfig/ (one file per library), the docs
#   Host         bin/compass-host and the docs of its scenes and output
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

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT Runtime)

set(host_docs ${PROJECT_SOURCE_DIR}/docs/scene-format.md ${PROJECT_SOURCE_DIR}/docs/host-output.md)
file(GLOB sdk_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
list(REMOVE_ITEM sdk_docs ${host_docs})
# The README's links into docs/ hold in the installed copy too.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Development)
install(FILES ${sdk_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT Development)

if(TARGET compass-host)
  # The host finds the libraries installed beside it, under any prefix.
  file(RELATIVE_PATH bin_to_lib /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(compass-host PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
  install(TARGETS compass-host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Host)
  install(FILES ${host_docs} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT Host)
endif()
