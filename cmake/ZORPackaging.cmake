# Debian packages of the SDK, made with CPack from the install components:
#
#   libzorplmcompassbaselight1      Runtime: the two shared libraries
#   libzorplmcompassbaselight-dev   Development: headers, links, CMake and pkg-config files, docs
#   compass-host                    Host: the compass host program (when it is built)
#
#   cmake -S . -B build/sdk -DCMAKE_INSTALL_PREFIX=/usr ...
#   cmake --build build/sdk
#   cpack --config build/sdk/CPackConfig.cmake -B build/sdk/packages
#
# The packages are made from a tree configured for the prefix /usr: there
# GNUInstallDirs puts the libraries and the pkg-config files in the multiarch
# folder (/usr/lib/x86_64-linux-gnu). cpack refuses a tree configured for
# another prefix.
#
# The dependencies on system libraries come from dpkg-shlibdeps, for every
# package (the host will also link libraries of its own); the -dev and host
# packages depend on the runtime package of the same version. The Debian
# changelog (packaging/debian/changelog) gives the maintainer.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The ZORPLMCompassBaseLight developers")
set(CPACK_PACKAGE_CONTACT "${ZOR_MAINTAINER}")
# Each package carries its own summary, the first line of its description
# below; an empty project summary keeps CPack from putting one summary on all.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_ZOR_DEBIAN_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/ZORPackagingChecks.cmake)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development)
if(TARGET compass-host)
  list(APPEND CPACK_COMPONENTS_ALL Host)
endif()
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_COMPONENT_HOST_DEPENDS Runtime)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE zorplmcompassbaselight)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps finds the SDK's own libraries, which the host needs, in the
# build tree; the host's dependency on them is the runtime package.
get_target_property(platform_dir ZORPlatform BINARY_DIR)
get_target_property(library_dir ZORPLMCompassBaseLight BINARY_DIR)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${platform_dir} ${library_dir})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${ZOR_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "service operations behind the PLM compass (shared libraries)
libZORPLMCompassBaseLight filters selections of object paths, builds the
graphic materials and rendering styles of the PLM view modes, puts them on
displayed objects and saves the highlighted set around a simulation.
libZORPlatform is the framework layer that it runs against.")
# Packages built against the libraries get their dependency from the shlibs
# file of the runtime package: this release or any later one of the same
# major version (the SONAME). A symbols file would track each exported
# symbol instead, but the framework layer also exports the standard library's
# template instantiations that its code makes, as weak symbols that come and
# go with the compiler and the code; abidiff guards the stable interface.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The loader's cache is updated through the ldconfig trigger, not by
# maintainer scripts: CPack writes such scripts for a package of shared
# libraries, and ZORPackagingTriggers.cmake takes them out again.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/triggers)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ZORPackagingTriggers.cmake)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${ZOR_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "service operations behind the PLM compass (development files)
The headers of libZORPLMCompassBaseLight and of its framework layer
libZORPlatform, in one folder, with the CMake package
(find_package(ZORPLMCompassBaseLight)), the pkg-config files and the
documentation of the SDK. Programs that use it compile with C++${ZOR_CONSUMER_CXX_STANDARD} or later.")

set(CPACK_DEBIAN_HOST_PACKAGE_NAME ${ZOR_HOST_PACKAGE})
set(CPACK_DEBIAN_HOST_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_HOST_DESCRIPTION "run the PLM compass operations on a product scene
compass-host reads a product scene (JSON), runs the compass operations of
libZORPLMCompassBaseLight on it and writes what they did: a report, a JSON
document and a picture (SVG) of the shading in each view mode.")

include(CPack)
