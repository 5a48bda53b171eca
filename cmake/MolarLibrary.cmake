# One static library per subsystem folder. Every subsystem sees the whole src/ tree through its include
# path, except the platform: it compiles against a folder that holds nothing but itself, so a feature
# header included from the engine fails to build.
set(MOLAR_PLATFORM_ONLY_INCLUDE "${CMAKE_BINARY_DIR}/platform-include")
file(MAKE_DIRECTORY "${MOLAR_PLATFORM_ONLY_INCLUDE}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/platform" "${MOLAR_PLATFORM_ONLY_INCLUDE}/platform" SYMBOLIC)

# molar_subsystem(NAME DEPENDS lib...) gathers every .cpp below src/NAME.
function(molar_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  set(target molar_${name})
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()
