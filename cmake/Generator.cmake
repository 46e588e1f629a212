# How the generators under tools/ are built: each is one program from every
# .cpp file in its folder. Their own small projects (tools/generate-art,
# tools/generate-sounds) and the tests that run them all build them this way.
#
#   vantor_generator(TARGET [DIRECTORY dir] [LIBRARIES lib...])
#
# DIRECTORY is the generator's folder, by default the one being configured.
function(vantor_generator target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DIRECTORY" "LIBRARIES")
  if(NOT ARG_DIRECTORY)
    set(ARG_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  # Built on its own, a generator is built for speed.
  if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release PARENT_SCOPE)
  endif()

  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIRECTORY}/*.cpp)
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES CXX_STANDARD 20 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
endfunction()
