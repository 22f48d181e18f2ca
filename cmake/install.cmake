# Installing the game as a Linux desktop game, and its Debian package:
#   bin/terka
#   share/terka/content/, share/terka/sounds/      what the game reads
#   share/applications/terka.desktop               the menu entry
#   share/icons/hicolor/NxN/apps/terka.png         its icons, painted by terka --icon
# The program finds share/terka from its own place (src/content/folder.cpp),
# so the tree works wherever it is copied to.
set(TERKA_SHARE ${CMAKE_INSTALL_DATADIR}/terka)
install(TARGETS terka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${TERKA_SHARE}/content
  PATTERN README.md EXCLUDE)

# The rest is the window's: its sounds, the menu entry and the icons.
if(TARGET terka_sounds)
  install(FILES ${TERKA_SOUNDS} DESTINATION ${TERKA_SHARE}/sounds)

  configure_file(${CMAKE_SOURCE_DIR}/packaging/terka.desktop.in ${CMAKE_BINARY_DIR}/terka.desktop @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/terka.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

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
set(CPACK_PACKAGE_CONTACT "Terka developers <terka@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture-riddle game in Indonesian")
set(CPACK_PACKAGE_DESCRIPTION "A single-player picture-riddle game: 128 levels of word riddles, moving
pictures, picture sums, padlocks and crossing puzzles, typed on an on-screen keyboard.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY terka)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
include(CPack)

# The tree installed, moved and played; the desktop's expectations; the .deb
# (about 2 s: cpack strips and runs dpkg-shlibdeps).
if(TARGET terka_icons)
  add_test(NAME install.relocated
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR}
      ${CMAKE_INSTALL_FULL_DATADIR}/terka ${CMAKE_SOURCE_DIR})
  add_test(NAME install.desktop
    COMMAND ${CMAKE_SOURCE_DIR}/tests/install/desktop_test.sh $<TARGET_FILE:terka> ${PROJECT_VERSION} ${CMAKE_BINARY_DIR})
  add_test(NAME install.deb COMMAND ${CMAKE_SOURCE_DIR}/tests/install/deb_test.sh ${CMAKE_BINARY_DIR})
  # cmake --install and cpack both write the install manifest in the build folder.
  set_tests_properties(install.relocated install.deb PROPERTIES RESOURCE_LOCK terka_install)
  set_tests_properties(install.relocated install.desktop install.deb PROPERTIES
    TIMEOUT 120 SKIP_RETURN_CODE 77 LABELS install)
endif()
