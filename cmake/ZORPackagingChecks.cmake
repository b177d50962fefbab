# Read by cpack before it makes the packages (CPACK_PROJECT_CONFIG_FILE).
# Debian packages install under /usr, with the libraries in the multiarch
# folder that GNUInstallDirs chooses for that prefix only: a tree configured
# for another prefix would make packages with the libraries in /usr/lib.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_ZOR_DEBIAN_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The Debian packages are made from a tree configured for the prefix /usr, not "
    "${CPACK_ZOR_DEBIAN_PREFIX}: configure it again with -DCMAKE_INSTALL_PREFIX=/usr, build, then run cpack")
endif()
