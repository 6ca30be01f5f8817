# layer_library(<target> HEADERS <dir> INCLUDE_AS <path> [SOURCES <dir>] [PRIVATE_HEADERS] [LINKS <lib>...])
#
# A static library of every .cpp under SOURCES (default: HEADERS) whose public include root, in the
# build tree, holds one link: <root>/<INCLUDE_AS> -> HEADERS. A library sees its own headers and those
# of what it links, nothing else, so a header of a layer above or beside it is not found and a
# wrong-way include fails to build. PRIVATE_HEADERS also lets its sources include their own folder
# by bare file name.
function(layer_library target)
  cmake_parse_arguments(LAYER "PRIVATE_HEADERS" "HEADERS;INCLUDE_AS;SOURCES" "LINKS" ${ARGN})
  if(NOT LAYER_SOURCES)
    set(LAYER_SOURCES "${LAYER_HEADERS}")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${LAYER_SOURCES}/*.cpp)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  get_filename_component(parent "${root}/${LAYER_INCLUDE_AS}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${LAYER_HEADERS}" "${root}/${LAYER_INCLUDE_AS}" SYMBOLIC)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${root}")
  if(LAYER_PRIVATE_HEADERS)
    target_include_directories(${target} PRIVATE "${LAYER_SOURCES}")
  endif()
  target_link_libraries(${target} PUBLIC ${LAYER_LINKS})
endfunction()
