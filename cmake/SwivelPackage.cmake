# Installing Swivel (cmake --install) and its Debian package (cpack -G DEB):
# the programs, the two shared libraries they run on (private to Swivel, found
# through the programs' run path), the sample key sets, the editor's help file
# and the demo script, the manual pages and the documentation. The system font is compiled into the
# platform library: there is no font file to install.
set(SWIVEL_LIBDIR lib/swivel)

# What an installed program is built on, through every library it links:
# never the test support, which is the tests' alone.
function(swivel_refuse_test_support program)
  set(todo ${program})
  set(seen)
  while(todo)
    list(POP_FRONT todo t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" t "${t}")
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "testsupport")
      message(FATAL_ERROR "${program} is installed but is built on the test support (tools/testsupport)")
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(libs)
        list(APPEND todo ${libs})
      endif()
    endif()
    get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND todo ${libs})
    endif()
  endwhile()
endfunction()

foreach(t swivel swivel-sim swivel-check swivel-xim)
  if(TARGET ${t})
    swivel_refuse_test_support(${t})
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
# The manual pages go in compressed, as Debian keeps them (gzip -n: the same
# bytes from every build).
set(SWIVEL_MAN_PAGES swivel swivel-sim swivel-check swivel-xim)
set(man_gz)
foreach(m ${SWIVEL_MAN_PAGES})
  set(gz ${CMAKE_BINARY_DIR}/man/${m}.1.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/docs/man/${m}.1 ${gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${m}.1
    VERBATIM)
  list(APPEND man_gz ${gz})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${man_gz})
install(FILES ${man_gz} DESTINATION share/man/man1)
install(FILES README.md docs/copyright DESTINATION share/doc/swivel)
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
# The programs and libraries go in stripped, as a distribution ships them.
set(CPACK_STRIP_FILES ON)
# The shared libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xvfb")
include(CPack)
