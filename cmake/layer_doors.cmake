# Layer doors. Every layer includes by folder name ("pc/console.h", "framework/module.h"),
# yet a target must reach only the headers of the layers it links. So each layer library
# gets two include folders in the build tree, made of symbolic links into the sources:
#
#   doors/<target>/<folder>/...       one link per public header of the layer; the INTERFACE
#                                     include of the library, so whatever links it sees these
#   doors/<target>-own/<folder>       a link to the whole layer folder, for the layer's own
#                                     sources only (PRIVATE), private headers included
#
# A header under the layer's private/ folder gets no public link: from above it does not
# exist. The headers are found by a CONFIGURE_DEPENDS glob, as the sources are, so a header
# added to a layer is linked at the next build without anyone touching this list.
#
# The layers' links, as each layer's target_link_libraries states them, are the one
# statement of the layer graph: at the end of the configure they are written to
# layer-graph.txt in the build folder, from which scripts/check-doors.sh (the test
# IncludeDoors) takes what each layer may include and checks the table in
# docs/architecture.md.
#
# Two layers that share a folder split its files by a regular expression on their paths
# in it: ONLY <regex> takes the matching ones, EXCLUDE <regex> leaves them out (the modules
# and their checks, modules/CMakeLists.txt). The public door shows the layer's headers
# only, and the graph states the split for check-doors.
function(course_layer_doors target)
  cmake_parse_arguments(PARSE_ARGV 1 door "" "ONLY;EXCLUDE" "")
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(public_door ${CMAKE_BINARY_DIR}/doors/${target})
  set(own_door ${CMAKE_BINARY_DIR}/doors/${target}-own)

  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(door_ONLY)
    list(FILTER headers INCLUDE REGEX "${door_ONLY}")
  endif()
  if(door_EXCLUDE)
    list(FILTER headers EXCLUDE REGEX "${door_EXCLUDE}")
  endif()
  # Made afresh at each configure, so a header removed or made private loses its link.
  file(REMOVE_RECURSE ${public_door})
  foreach(header ${headers})
    if(NOT header MATCHES "^private/")
      get_filename_component(header_folder ${public_door}/${folder}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${header_folder})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${public_door}/${folder}/${header}
        SYMBOLIC)
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${public_door})

  get_filename_component(own_parent ${own_door}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${own_parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${own_door}/${folder} SYMBOLIC)

  target_include_directories(${target} PRIVATE ${own_door} INTERFACE ${public_door})

  set_property(TARGET ${target} PROPERTY COURSE_LAYER_FOLDER ${folder})
  set_property(TARGET ${target} PROPERTY COURSE_LAYER_ONLY "${door_ONLY}")
  set_property(TARGET ${target} PROPERTY COURSE_LAYER_EXCLUDE "${door_EXCLUDE}")
  set_property(GLOBAL APPEND PROPERTY COURSE_LAYERS ${target})
  get_property(graph_deferred GLOBAL PROPERTY COURSE_LAYER_GRAPH_DEFERRED)
  if(NOT graph_deferred)
    set_property(GLOBAL PROPERTY COURSE_LAYER_GRAPH_DEFERRED TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL course_write_layer_graph)
  endif()
endfunction()

# Writes layer-graph.txt once every layer is linked: for each layer its folder and the
# layers it links publicly (whoever links it sees them too) and privately, one fact a
# line ("LAYER: folder FOLDER", "LAYER: public LAYER...", "LAYER: private LAYER..."), and
# the split of a shared folder where there is one ("LAYER: only REGEX", "LAYER: exclude
# REGEX").
# Links to libraries that are not layers (SDL2, libzip) are left out.
function(course_write_layer_graph)
  get_property(layers GLOBAL PROPERTY COURSE_LAYERS)
  set(graph "# The layers' links as CMake has them (cmake/layer_doors.cmake).\n")
  foreach(layer ${layers})
    get_target_property(folder ${layer} COURSE_LAYER_FOLDER)
    get_target_property(all_links ${layer} LINK_LIBRARIES)
    get_target_property(passed_on ${layer} INTERFACE_LINK_LIBRARIES)
    set(public)
    set(private)
    foreach(link ${all_links})
      if(link IN_LIST layers)
        if(link IN_LIST passed_on)
          list(APPEND public ${link})
        else()
          list(APPEND private ${link})
        endif()
      endif()
    endforeach()
    list(JOIN public " " public)
    list(JOIN private " " private)
    string(APPEND graph "${layer}: folder ${folder}\n${layer}: public ${public}\n"
                        "${layer}: private ${private}\n")
    foreach(split only exclude)
      string(TOUPPER ${split} property)
      get_target_property(pattern ${layer} COURSE_LAYER_${property})
      if(pattern)
        string(APPEND graph "${layer}: ${split} ${pattern}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layer-graph.txt "${graph}")
endfunction()
