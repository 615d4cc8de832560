# Release packages, built with `cmake --build --preset <preset> --target package`:
#   preset "release"  ovrgen-<version>-Linux.tar.gz and ovrgen_<version>_<arch>.deb
#   preset "windows"  ovrgen-<version>-win64.zip
#   preset "web"      ovrgen-<version>-web.zip
#
# The Linux packages lay the program out as the install does: bin/ovrgen and
# share/man/man1/ovrgen.1.gz, with the README, the licence, the copyright file and the changelog in
# share/doc/ovrgen/, and the sample document in share/doc/ovrgen/examples/, where the manual page
# sends a user who wants to try the program at once. A Windows user
# unpacks a folder and runs the program from it, so the zip holds ovrgen.exe, README.md and
# LICENSE side by side and nothing else: the program is linked statically and needs no DLL of
# ours, and a manual page is of no use there. The web zip is the same for the page: one folder that
# holds index.html and the files it loads (PDF.js among them, with its notice), the README and the
# licence; index.html opens from it as it is.
#
# Included from the top CMakeLists.txt after src/ and web/, because the Windows and web rules name
# their targets.

set(CPACK_PACKAGE_NAME ovrgen)
set(CPACK_PACKAGE_VENDOR "The ovrgen developers")
set(CPACK_PACKAGE_CONTACT "The ovrgen developers <ovrgen@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
# The version comes from project(VERSION), which CPack takes by default.
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(EMSCRIPTEN)
  install(TARGETS ovrgen_web RUNTIME DESTINATION . COMPONENT web_zip)
  install(FILES "${PROJECT_BINARY_DIR}/page/index.html" "${PROJECT_BINARY_DIR}/page/page.js"
          "${PROJECT_BINARY_DIR}/page/style.css" "${PROJECT_BINARY_DIR}/page/palabras_pdf.js"
          "${PROJECT_BINARY_DIR}/page/pdf.js" "${PROJECT_BINARY_DIR}/page/pdf-trabajador.js"
          "${PROJECT_BINARY_DIR}/page/pdfjs-LICENSE.txt" "${PROJECT_SOURCE_DIR}/README.md"
          "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION . COMPONENT web_zip)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_COMPONENTS_ALL web_zip)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # The folder in the zip is named like the zip, after the page instead of the build's system.
  set(CPACK_SYSTEM_NAME web)
  set(CPACK_ARCHIVE_WEB_ZIP_FILE_NAME "ovrgen-${PROJECT_VERSION}-web")
  # Scripts have nothing to strip.
  set(CPACK_STRIP_FILES OFF)
elseif(WIN32)
  # src/ installs the program for a Unix layout. The zip takes only the
  # component below, which puts the program beside the README and the licence.
  install(TARGETS ovrgen RUNTIME DESTINATION . COMPONENT windows_zip)
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
          DESTINATION . COMPONENT windows_zip)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_COMPONENTS_ALL windows_zip)
  # One zip for that one component, named like a whole-project package.
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_ARCHIVE_WINDOWS_ZIP_FILE_NAME "ovrgen-${PROJECT_VERSION}-win64")
else()
  include(GNUInstallDirs)
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
          DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  # Debian keeps examples uncompressed (dh_compress leaves them), so that they can be copied and
  # run as they are.
  install(FILES "${PROJECT_SOURCE_DIR}/sample/vx4417-strawman.txt"
          DESTINATION "${CMAKE_INSTALL_DOCDIR}/examples")

  # What Debian's policy asks of a package, and lintian checks: the manual page compressed, and a
  # copyright file and a changelog (compressed) beside the other documents. gzip -n leaves the
  # time stamp out, so the same sources give the same bytes.
  find_program(OVRGEN_GZIP gzip REQUIRED)
  set(ovrgen_docs "${PROJECT_BINARY_DIR}/package-docs")
  # Made when installing, not when building, so that `cmake --install` works after any build,
  # whatever target it built.
  install(CODE "
    file(MAKE_DIRECTORY \"${ovrgen_docs}\")
    foreach(ovrgen_doc man/ovrgen.1 cmake/debian/changelog)
      get_filename_component(ovrgen_name \"\${ovrgen_doc}\" NAME)
      execute_process(COMMAND \"${OVRGEN_GZIP}\" -9nc \"${PROJECT_SOURCE_DIR}/\${ovrgen_doc}\"
                      OUTPUT_FILE \"${ovrgen_docs}/\${ovrgen_name}.gz\"
                      RESULT_VARIABLE ovrgen_gzip)
      if(ovrgen_gzip)
        message(FATAL_ERROR \"gzip \${ovrgen_doc}: \${ovrgen_gzip}\")
      endif()
    endforeach()")
  install(FILES "${ovrgen_docs}/ovrgen.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${ovrgen_docs}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  # The copyright file in Debian's machine-readable form, the licence text taken from LICENSE
  # (Debian calls the MIT licence "Expat"), so the two never part.
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" ovrgen_licence)
  string(REGEX REPLACE "^MIT License\n\n" "" ovrgen_licence "${ovrgen_licence}")
  string(REGEX REPLACE "^Copyright \\(c\\) ([^\n]*)\n\n" "" ovrgen_licence
         "${ovrgen_licence}")
  set(ovrgen_owner "${CMAKE_MATCH_1}")
  string(STRIP "${ovrgen_licence}" ovrgen_licence)
  string(REPLACE "\n\n" "\n.\n" ovrgen_licence "${ovrgen_licence}")
  string(REPLACE "\n" "\n " ovrgen_licence "${ovrgen_licence}")
  file(WRITE "${ovrgen_docs}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ovrgen

Files: *
Copyright: ${ovrgen_owner}
License: Expat
 ${ovrgen_licence}
")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
  install(FILES "${ovrgen_docs}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The first line of the control file's description is the project's description; CPack
  # indents these lines and marks the empty one as a paragraph break.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "ovrgen reads a curriculum guideline rendered as Windows-1252 plain text
(vx4417-strawman.txt) from the working directory and writes the table
OvrGen.csv beside it: one CSV row per knowledge unit, topic and learning
outcome, with its hours and mastery level. See ovrgen(1).

Licence: MIT, in /usr/share/doc/ovrgen/LICENSE.")
  # dpkg-shlibdeps (Debian package dpkg-dev) works out the C library version that the program was
  # linked against (it carries its C++ runtime), so the Depends line is right for the machine that
  # built it.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
