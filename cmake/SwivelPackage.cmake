# Installing Swivel (cmake --install) and its Debian package (cpack -G DEB):
# the programs, the two shared libraries they run on (private to Swivel, found
# through the programs' run path), the sample key sets, the editor's help file
# and the demo script, the manual pages and the documentation. The system font is compiled into the
# platform library: there is no font file to install.
set(SWIVEL_LIBDIR lib/swivel)
foreach(t swivel swivel-sim swivel-check swivel-xim)
  if(TARGET ${t})
    set_target_properties(${t} PROPERTIES INSTALL_RPATH "$ORIGIN/../${SWIVEL_LIBDIR}")
    install(TARGETS ${t} RUNTIME DESTINATION bin)
  endif()
endforeach()
foreach(t swivwin swivellb)
  if(TARGET ${t})
    set_target_properties(${t} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${t} LIBRARY DESTINATION ${SWIVEL_LIBDIR} NAMELINK_SKIP)
  endif()
endforeach()
install(FILES desktop/samples/SWIVEL.DEF editor/help/SWIVEL.HLP desktop/demo/demo.sws
        DESTINATION share/swivel/samples)
install(FILES docs/man/swivel.1 docs/man/swivel-sim.1 docs/man/swivel-xim.1 DESTINATION share/man/man1)
install(FILES README.md DESTINATION share/doc/swivel)
install(DIRECTORY docs/ DESTINATION share/doc/swivel FILES_MATCHING PATTERN "*.md" PATTERN "*.png"
        PATTERN man EXCLUDE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME swivel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Swivel developers <swivel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Per-program keyboard re-mapper on an emulated Japanese Windows 3.1 desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Swivel turns key sequences typed in a program into other keys, text and pauses, per the key set active for that program. It runs on its own emulated Windows 3.1 desktop: swivel shows it in an X window, swivel-sim runs it from a script, swivel-xim serves real X programs as their X input method.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The shared libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xvfb")
include(CPack)
