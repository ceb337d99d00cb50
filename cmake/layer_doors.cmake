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
function(course_layer_doors target)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(public_door ${CMAKE_BINARY_DIR}/doors/${target})
  set(own_door ${CMAKE_BINARY_DIR}/doors/${target}-own)

  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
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
endfunction()
