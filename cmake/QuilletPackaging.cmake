# Two Debian packages from the install rules (`make package`, scripts/build-packages.sh):
#   quillet-cli  the command line and its man page; no Qt, so it fits servers and CI images;
#   quillet      the window program, its man pages, help pages, desktop entry, icons and
#                AppStream metadata; it needs quillet-cli, and recommends a Japanese font for the
#                Japanese form's labels and a browser with xdg-open for F1.
# The library dependencies come from dpkg-shlibdeps; hardening comes from the compiler flags
# that dpkg-buildflags gives the build (scripts/build-packages.sh).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VENDOR "${QUILLET_COMPANY_NAME}")
set(CPACK_PACKAGE_CONTACT "${QUILLET_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Each package's synopsis is the first line of its description below. CPack puts the project's
# summary in front of that unless the summary is CPack's own default, so it is set to that.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli window)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${QUILLET_PACKAGE_REVISION}")
set(CPACK_DEBIAN_PACKAGE_SOURCE quillet)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME quillet-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION
"batch script generator for CAD script runners (command line)
Quillet writes one batch script for a CAD application's script runner from a
base script and a target folder: a header, one copy of the base script for
every entry of the folder with the entry's folder, path and name filled in,
and a footer. Hundreds of drawings, one script, one night of batch work.
.
This package holds quillet-cli, the same generation run without a window, for
batch files, nightly jobs and build systems. It needs no graphical libraries.")

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME quillet)
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "quillet-cli (= ${QUILLET_DEB_VERSION})")
# The English form draws with any font; the Japanese one needs a Japanese face. F1 hands the
# help page to xdg-open, which needs a browser to show it.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS
    "fonts-ipafont-gothic | fonts-noto-cjk, xdg-utils, firefox-esr | www-browser")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
"batch script generator for CAD script runners (window)
Quillet writes one batch script for a CAD application's script runner from a
base script and a target folder: a header, one copy of the base script for
every entry of the folder with the entry's folder, path and name filled in,
and a footer. Hundreds of drawings, one script, one night of batch work.
.
This package holds the window program, in English or, on a Japanese desktop,
in Japanese, with its help pages, manual pages, desktop entry and icons.")

include(CPack)
