# The program as a person installs it: `cmake --install build --prefix P` (or `make install`) and
# `make package` (a Debian package made by CPack). Everything is found relative to the launcher, so
# the same files work at any prefix and from a package unpacked anywhere:
#   P/bin/orbidesk                          the launcher (RPATH $ORIGIN/../lib/orbidesk)
#   P/lib/orbidesk/libplatform.so           the platform library it shares with the plug-ins
#   P/lib/orbidesk/plugins                  the shipped plug-ins, as in build/plugins
#   P/share/orbidesk/{web,profiles}         the page's files and the shipped profiles, as in build/share
#   P/share/applications, share/icons, share/man/man1
#   P/lib/udev/rules.d, lib/udev            the device access rule and its helper
#   P/lib/systemd/user/orbidesk.service     for starting at login with systemd
#
# The build tree mirrors share/orbidesk: the page's files are copied to build/share/orbidesk/web on
# every build, so that the launcher finds them there in the same way.

include(GNUInstallDirs)

set(orbidesk_web_share ${PROJECT_BINARY_DIR}/share/orbidesk/web)
file(GLOB orbidesk_web_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/static/*)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/web_share.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${orbidesk_web_share}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/web/static ${orbidesk_web_share}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/web_share.stamp
  DEPENDS ${orbidesk_web_files}
  COMMENT "Copying the page's files to share/orbidesk/web")
add_custom_target(web_share ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/web_share.stamp)
add_dependencies(orbidesk web_share)

# The man page is made from --help and --version, so the two never disagree.
find_program(HELP2MAN help2man REQUIRED)
set(orbidesk_man_page ${PROJECT_BINARY_DIR}/share/man/man1/orbidesk.1)
add_custom_command(
  OUTPUT ${orbidesk_man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/share/man/man1
  COMMAND ${HELP2MAN} --no-info --section 1 --include ${PROJECT_SOURCE_DIR}/packaging/orbidesk.h2m
          --output ${orbidesk_man_page} $<TARGET_FILE:orbidesk>
  DEPENDS orbidesk ${PROJECT_SOURCE_DIR}/packaging/orbidesk.h2m
  COMMENT "Writing the man page")
add_custom_target(man_page ALL DEPENDS ${orbidesk_man_page})

# Not the multiarch library folder: the launcher looks for lib/orbidesk next to its bin.
set_target_properties(orbidesk PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/orbidesk")
install(TARGETS orbidesk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The platform library the launcher and the plug-ins share (lib/orbidesk) and the shipped plug-ins with
# their list come with their own rules, in platform/ and plugins/ (components plugin-sdk and plugins).
# udev finds the helper of an IMPORT{program} by its bare name in its own folder.
# It may link the platform library (as a debug build does): lib/udev/../orbidesk.
set_target_properties(orbidesk-six-axis-probe PROPERTIES INSTALL_RPATH "$ORIGIN/../orbidesk")
install(TARGETS orbidesk-six-axis-probe RUNTIME DESTINATION lib/udev)
# The page and the shipped profiles.
install(DIRECTORY ${PROJECT_BINARY_DIR}/share/orbidesk/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orbidesk)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/orbidesk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/ui/resources/icons/orbidesk-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orbidesk.png)
endforeach()
install(FILES ${orbidesk_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/60-orbidesk.rules DESTINATION lib/udev/rules.d)
# The unit names the launcher by its installed path, known only when installing (--prefix may change it).
install(CODE "
  set(ORBIDESK_INSTALLED_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orbidesk\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/orbidesk.service.in\"
                 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/orbidesk.service\" @ONLY)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/orbidesk.service\")")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbidesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Drives ordinary desktop applications with a six-axis controller")
set(CPACK_PACKAGE_CONTACT "Orbidesk developers <orbidesk@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open opens the page; the tray and udev are optional parts of the desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
