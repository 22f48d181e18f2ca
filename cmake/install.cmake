# Installing the game as a Linux desktop game, and its Debian package:
#   bin/terka                                      (games/terka in the .deb)
#   share/terka/content/, share/terka/sounds/      what the game reads
#   share/man/man6/terka.6.gz                      its manual page
#   share/doc/terka/copyright, changelog.gz
#   share/applications/terka.desktop               the menu entry
#   share/metainfo/com.terka.tebakgambar.metainfo.xml   what software centres list
#   share/icons/hicolor/NxN/apps/terka.png         its icons, painted by terka --icon
# The program finds share/terka from its own place (src/content/folder.cpp),
# so the tree works wherever it is copied to.
set(TERKA_SHARE ${CMAKE_INSTALL_DATADIR}/terka)
install(TARGETS terka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${TERKA_SHARE}/content
  PATTERN README.md EXCLUDE)

# The release, as the manual page, the changelog and the metainfo date it.
set(TERKA_RELEASE_DATE 2026-12-31)
set(TERKA_RELEASE_TIME "Thu, 31 Dec 2026 12:00:00 +0000")
# Who builds the package answers for it: "Name <address>", by default from
# Debian's DEBFULLNAME and DEBEMAIL.
set(TERKA_MAINTAINER "" CACHE STRING "The .deb's maintainer, as Name <address>")
if(TERKA_MAINTAINER STREQUAL "" AND DEFINED ENV{DEBEMAIL})
  set(TERKA_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
if(TERKA_MAINTAINER STREQUAL "")
  set(TERKA_MAINTAINER "Terka developers <terka@localhost>")
  message(STATUS "terka: set TERKA_MAINTAINER (or DEBEMAIL) to the .deb's maintainer; it names no real address now")
endif()

# The manual page and the changelog, compressed as Debian ships them.
configure_file(${CMAKE_SOURCE_DIR}/packaging/terka.6 ${CMAKE_BINARY_DIR}/packaging/terka.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(docs "")
foreach(doc terka.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/${doc}
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND docs ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
endforeach()
add_custom_target(terka_docs ALL DEPENDS ${docs})
install(FILES ${CMAKE_BINARY_DIR}/packaging/terka.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The rest is the window's: its sounds, the menu entry and the icons.
if(TARGET terka_sounds)
  install(FILES ${TERKA_SOUNDS} DESTINATION ${TERKA_SHARE}/sounds)

  configure_file(${CMAKE_SOURCE_DIR}/packaging/terka.desktop.in ${CMAKE_BINARY_DIR}/terka.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/terka.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/terka.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/packaging/com.terka.tebakgambar.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/com.terka.tebakgambar.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  set(TERKA_ICON_SIZES 16 24 32 48 64 128 256 512)
  set(icons "")
  foreach(size ${TERKA_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/terka.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND $<TARGET_FILE:terka> --icon ${size} ${icon}
      DEPENDS terka
      COMMENT "Painting the ${size}px icon")
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(terka_icons ALL DEPENDS ${icons})
endif()

# cpack -G DEB: Debian's names for the libraries the program links (from
# dpkg-shlibdeps) and for the fonts it opens.
set(CPACK_PACKAGE_NAME terka)
set(CPACK_PACKAGE_VENDOR "Terka")
set(CPACK_PACKAGE_CONTACT "${TERKA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-riddle game in Indonesian")
set(CPACK_PACKAGE_DESCRIPTION "A single-player picture-riddle game: 128 levels of word riddles,
moving pictures, picture sums, padlocks and crossing puzzles, typed on an
on-screen keyboard.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY terka)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
# The program in /usr/games, and the changelog naming the package's maintainer.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/deb_layout.cmake)
set(CPACK_TERKA_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/changelog.in)
set(CPACK_TERKA_RELEASE_TIME "${TERKA_RELEASE_TIME}")
include(CPack)

# The tree installed, moved and played; the desktop's expectations; the .deb
# (cpack strips and runs dpkg-shlibdeps, then lintian reads it: some 20 s).
if(TARGET terka_icons)
  add_test(NAME install.relocated
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR}
      ${CMAKE_INSTALL_FULL_DATADIR}/terka ${CMAKE_SOURCE_DIR})
  add_test(NAME install.desktop
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/desktop_test.sh $<TARGET_FILE:terka> ${PROJECT_VERSION} ${CMAKE_BINARY_DIR}
      ${CMAKE_SOURCE_DIR})
  add_test(NAME install.deb COMMAND ${CMAKE_SOURCE_DIR}/tests/install/deb_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  # cmake --install and cpack both write the install manifest in the build folder.
  set_tests_properties(install.relocated install.deb PROPERTIES RESOURCE_LOCK terka_install)
  set_tests_properties(install.relocated install.desktop install.deb PROPERTIES
    TIMEOUT 120 SKIP_RETURN_CODE 77 LABELS install)
endif()
