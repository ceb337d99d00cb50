# `cmake --install build [--prefix PREFIX]` and `cpack -G DEB`: the program in bin, its
# data in share/course (the demo course installs from courses/demo, the web runtime from
# COURSE_WEB_RUNTIME_DIR when it is built), a desktop entry and an icon for the desktop's
# menu. The installed program finds its data from its own folder (app/program_data.h),
# so any prefix works.
install(TARGETS course RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/desktop/course.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/course.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The web runtime is a build of its own (cmake --preset web): taken whole when its
# program is there, left out otherwise, decided when the install runs.
install(CODE "
  set(runtime \"${COURSE_WEB_RUNTIME_DIR}\")
  if(EXISTS \"\${runtime}/course.wasm\")
    file(INSTALL \"\${runtime}/\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${COURSE_DATA_DIR}/web\")
  else()
    message(STATUS \"No web runtime in \${runtime} (cmake --preset web builds it): not installed\")
  endif()")

# The Debian package: its dependencies are the packages of the libraries the program
# links, as dpkg-shlibdeps finds them.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The course's maintainers")
set(CPACK_PACKAGE_CONTACT "The course's maintainers <course@localhost>" CACHE STRING
    "The Debian package's Maintainer field")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Customer Planning, an interactive sales-training course of the 1980s")
set(CPACK_PACKAGE_DESCRIPTION
    "The thirteen lesson modules of a sales-training course on customer planning, on an
emulated PC console (text and graphics screens, keyboard, speaker) in a window or
headless, with the bundled demo course, its authoring tools and the makers of web,
SCORM and cmi5 packages.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
