# Debian packages of the SDK, made with CPack from the install components:
#
#   libzorplmcompassbaselight1      Runtime: the two shared libraries
#   libzorplmcompassbaselight-dev   Development: headers, links, CMake and pkg-config files, docs
#   compass-host                    Host: the compass host program (when it is built)
#
#   cpack --config build/sdk/CPackConfig.cmake -B build/sdk/packages
#
# The dependencies on system libraries come from dpkg-shlibdeps; the -dev and
# host packages depend on the runtime package of the same version.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The ZORPLMCompassBaseLight developers")
set(CPACK_PACKAGE_CONTACT "The ZORPLMCompassBaseLight developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
if(TARGET compass-host)
  list(APPEND CPACK_COMPONENTS_ALL Host)
endif()
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_COMPONENT_HOST_DEPENDS Runtime)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the SDK's own libraries, which the host needs, in the
# build tree; the host's dependency on them is the runtime package.
get_target_property(platform_dir ZORPlatform BINARY_DIR)
get_target_property(library_dir ZORPLMCompassBaseLight BINARY_DIR)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${platform_dir} ${library_dir})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libzorplmcompassbaselight${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "The shared libraries libZORPLMCompassBaseLight and libZORPlatform.")
# Packages built against the libraries get their dependency from the shlibs
# file of the runtime package: this release or any later one of the same
# major version (the SONAME).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzorplmcompassbaselight-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Headers, CMake package, pkg-config files and documentation for building against the libraries.")
set(CPACK_DEBIAN_HOST_PACKAGE_NAME compass-host)
set(CPACK_DEBIAN_HOST_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_HOST_DESCRIPTION "compass-host runs the compass operations of the library on a described product scene.")

include(CPack)
