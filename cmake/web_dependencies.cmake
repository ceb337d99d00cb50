# The browser build's libraries. Emscripten finds packages only in its own sysroot, and
# Debian's header-only JSON and TOML readers live in /usr/include beside the host's C
# library, which em++ must not see: so each is offered through a folder of its own that
# holds nothing but a link to its headers, under the target name the host build uses.
function(course_web_header_library target header_folder)
  set(root ${CMAKE_BINARY_DIR}/web-headers/${target})
  string(REPLACE "::" "/" root ${root})
  if(NOT EXISTS /usr/include/${header_folder})
    message(FATAL_ERROR "the browser build needs /usr/include/${header_folder} (scripts/install-deps.sh)")
  endif()
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK /usr/include/${header_folder} ${root}/${header_folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root})
endfunction()

course_web_header_library(nlohmann_json::nlohmann_json nlohmann)
course_web_header_library(tomlplusplus::tomlplusplus toml++)

# find_package(... REQUIRED) in the layers' own files finds the targets above.
foreach(package nlohmann_json tomlplusplus)
  set(config ${CMAKE_BINARY_DIR}/web-packages/${package}Config.cmake)
  file(WRITE ${config} "# The target is made by cmake/web_dependencies.cmake.\n")
  # Debian's own version files would refuse a 32-bit target; the headers do not mind.
  file(WRITE ${CMAKE_BINARY_DIR}/web-packages/${package}ConfigVersion.cmake
       "set(PACKAGE_VERSION \${PACKAGE_FIND_VERSION})\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
  set(${package}_DIR ${CMAKE_BINARY_DIR}/web-packages CACHE PATH "" FORCE)
endforeach()
