# The layers of src/ are fenced by the include path. No library compiles against src/ itself: each folder
# of src/ gets a folder of its own under build/layers/ holding one symbolic link, to it, and a library's
# include path is made of the folders of exactly the targets it names. So `#include "patient/Face.h"`
# builds only in a library whose target names patient, and a forgotten name is a build error, not a
# review comment. app/, tests/ and bench/ sit above everything and see the whole of src/.
#
# The graph the targets declare is written to build/layers/graph.cmake; the LayersTest tests hold the
# sources against it and check that it has no loop (cmake/CheckLayers.cmake).
set(MOLAR_LAYERS_DIR "${CMAKE_BINARY_DIR}/layers")
set(MOLAR_LAYERS_GRAPH "${MOLAR_LAYERS_DIR}/graph.cmake")

# The folder through which a target sees src/NAME, and nothing else.
function(molar_layer_folder name out)
  set(folder "${MOLAR_LAYERS_DIR}/${name}")
  file(MAKE_DIRECTORY "${folder}")
  if(NOT EXISTS "${folder}/${name}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${name}" "${folder}/${name}" SYMBOLIC)
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

function(molar_record_layer name kind sees uses)
  set_property(GLOBAL APPEND PROPERTY MOLAR_LAYERS ${name})
  set_property(GLOBAL PROPERTY MOLAR_LAYER_${name}_KIND ${kind})
  set_property(GLOBAL PROPERTY MOLAR_LAYER_${name}_SEES ${sees})
  set_property(GLOBAL PROPERTY MOLAR_LAYER_${name}_USES ${uses})
endfunction()

# molar_feature(NAME [SEES feature...] [USES feature...]) builds src/NAME into molar_NAME.
#
# Features listen to each other's events, and an event is a static inline member of the class that
# announces it, so a listener needs the announcer's header and nothing of its library. Two classes
# that listen to each other would tie their libraries in a loop; headers alone cannot, because a
# feature's headers include only the platform and the game's shared folder (src/game). So each feature
# has two targets:
#   molar_NAME_headers  an INTERFACE target that exposes src/NAME (its headers) over molar_game;
#   molar_NAME          its static library, the .cpp files, if it has any.
# SEES names the features whose headers the .cpp files include (events listened to, header-only
# classes); USES names the features whose compiled functions they call, and links their libraries.
# Only USES can make a loop, and LayersTest fails if it does.
function(molar_feature name)
  cmake_parse_arguments(ARG "" "" "SEES;USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  molar_layer_folder(${name} folder)
  add_library(molar_${name}_headers INTERFACE ${headers})
  target_include_directories(molar_${name}_headers INTERFACE "${folder}")
  target_link_libraries(molar_${name}_headers INTERFACE molar_game)
  if(sources)
    add_library(molar_${name} STATIC ${sources})
    target_link_libraries(molar_${name} PUBLIC molar_${name}_headers)
    foreach(seen IN LISTS ARG_SEES)
      target_link_libraries(molar_${name} PRIVATE molar_${seen}_headers)
    endforeach()
    foreach(used IN LISTS ARG_USES)
      target_link_libraries(molar_${name} PRIVATE molar_${used})
    endforeach()
  else()
    if(ARG_SEES OR ARG_USES)
      message(FATAL_ERROR "${name} is headers only: its headers may include only the platform and src/game")
    endif()
    add_library(molar_${name} INTERFACE)
    target_link_libraries(molar_${name} INTERFACE molar_${name}_headers)
  endif()
  molar_record_layer(${name} feature "${ARG_SEES}" "${ARG_USES}")
endfunction()

# molar_layer(NAME KIND DEPENDS lib...) builds src/NAME into molar_NAME for the folders that are no
# feature: the game's shared folder (KIND shared, over the platform) and the content (KIND top, over
# every feature). DEPENDS names molar_ targets; they are linked publicly.
function(molar_layer name kind)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  molar_layer_folder(${name} folder)
  add_library(molar_${name} STATIC ${sources} ${headers})
  target_include_directories(molar_${name} PUBLIC "${folder}")
  target_link_libraries(molar_${name} PUBLIC ${ARG_DEPENDS})
  list(TRANSFORM ARG_DEPENDS REPLACE "^molar_" "")
  list(REMOVE_ITEM ARG_DEPENDS platform)
  molar_record_layer(${name} ${kind} "" "${ARG_DEPENDS}")
endfunction()

function(molar_write_layers_graph)
  get_property(layers GLOBAL PROPERTY MOLAR_LAYERS)
  set(text "# Written by cmake/MolarLibrary.cmake: the layers of src/ as their targets name each other.\n")
  string(APPEND text "set(MOLAR_LAYERS ${layers})\n")
  foreach(layer IN LISTS layers)
    foreach(what KIND SEES USES)
      get_property(value GLOBAL PROPERTY MOLAR_LAYER_${layer}_${what})
      string(APPEND text "set(MOLAR_LAYER_${layer}_${what} ${value})\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT "${MOLAR_LAYERS_GRAPH}" CONTENT "${text}")
endfunction()
