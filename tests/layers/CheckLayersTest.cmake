# Runs cmake/CheckLayers.cmake over small made-up trees: a tree that keeps its layers passes, and each
# way of breaking them fails with a finding that names the file or the loop.
#
#   cmake -DCHECK=cmake/CheckLayers.cmake -DWORK_DIR=<scratch folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# A tree of two features that listen to each other, a shared folder and a two-folder platform.
function(write_tree root)
  file(REMOVE_RECURSE "${root}")
  file(WRITE "${root}/src/platform/core/Time.h" "#pragma once\n")
  file(WRITE "${root}/src/platform/scene/Scene.h" "#pragma once\n#include \"platform/core/Time.h\"\n")
  file(WRITE "${root}/src/game/Issue.h" "#pragma once\n#include \"platform/core/Time.h\"\n")
  file(WRITE "${root}/src/a/A.h" "#pragma once\n#include \"game/Issue.h\"\n#include \"platform/scene/Scene.h\"\n")
  file(WRITE "${root}/src/a/A.cpp" "#include \"a/A.h\"\n#include \"b/B.h\"\n")
  file(WRITE "${root}/src/b/B.h" "#pragma once\n#include \"game/Issue.h\"\n")
  file(WRITE "${root}/src/b/B.cpp" "#include \"b/B.h\"\n#include \"a/A.h\"\n")
  file(WRITE "${root}/src/c/C.h" "#pragma once\n")
  file(WRITE "${root}/src/c/C.cpp" "#include \"c/C.h\"\n#include \"a/A.h\"\n")
endfunction()

function(write_graph root uses_of_a uses_of_b)
  file(WRITE "${root}/graph.cmake"
    "set(MOLAR_LAYERS game;a;b;c)\n"
    "set(MOLAR_LAYER_game_KIND shared)\n"
    "set(MOLAR_LAYER_a_KIND feature)\nset(MOLAR_LAYER_a_SEES b)\nset(MOLAR_LAYER_a_USES ${uses_of_a})\n"
    "set(MOLAR_LAYER_b_KIND feature)\nset(MOLAR_LAYER_b_SEES a)\nset(MOLAR_LAYER_b_USES ${uses_of_b})\n"
    "set(MOLAR_LAYER_c_KIND feature)\nset(MOLAR_LAYER_c_USES a)\n")
endfunction()

# Runs the check over ROOT; EXPECTED is empty for a pass, else a text the findings must contain.
function(expect name root expected)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DMOLAR_SOURCE_DIR=${root} -DMOLAR_LAYERS_GRAPH=${root}/graph.cmake
    -P "${CHECK}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # The findings come wrapped to the terminal's width.
  string(REGEX REPLACE "[ \t\r\n]+" " " findings "${out}${err}")
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      set(failures "${failures}${name}: expected a pass, got:\n${out}${err}\n" PARENT_SCOPE)
    endif()
  elseif(result EQUAL 0)
    set(failures "${failures}${name}: expected a failure naming \"${expected}\", got a pass\n" PARENT_SCOPE)
  else()
    string(FIND "${findings}" "${expected}" at)
    if(at EQUAL -1)
      set(failures "${failures}${name}: expected \"${expected}\" among the findings:\n${findings}\n" PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(root "${WORK_DIR}/keeps")
write_tree("${root}")
write_graph("${root}" "" "")
expect("two features that listen to each other" "${root}" "")

set(root "${WORK_DIR}/unnamed")
write_tree("${root}")
write_graph("${root}" "" "")
file(APPEND "${root}/src/a/A.cpp" "#include \"c/C.h\"\n")
expect("a .cpp including a feature its target does not name" "${root}"
  "src/a/A.cpp includes c/C.h, but molar_a names no c")

set(root "${WORK_DIR}/header")
write_tree("${root}")
write_graph("${root}" "" "")
file(APPEND "${root}/src/b/B.h" "#include \"a/A.h\"\n")
expect("a feature header including another feature" "${root}" "src/b/B.h includes a/A.h: a feature's headers")

set(root "${WORK_DIR}/shared")
write_tree("${root}")
write_graph("${root}" "" "")
file(APPEND "${root}/src/game/Issue.h" "#include \"b/B.h\"\n")
expect("the shared folder including a feature" "${root}" "src/game/Issue.h includes b/B.h")

set(root "${WORK_DIR}/uses-loop")
write_tree("${root}")
write_graph("${root}" "b" "c")
file(APPEND "${root}/src/b/B.cpp" "#include \"c/C.h\"\n")
expect("libraries calling each other" "${root}" "call each other (USES) in a loop: a -> b (src/a/CMakeLists.txt)")

set(root "${WORK_DIR}/platform-loop")
write_tree("${root}")
write_graph("${root}" "" "")
file(APPEND "${root}/src/platform/core/Time.h" "#include \"platform/scene/Scene.h\"\n")
expect("platform folders including each other" "${root}"
  "core -> scene (src/platform/core/Time.h includes platform/scene/Scene.h)")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
