# Libraries made of a folder's sources, generated files and embedded files.

# Nothing of ours is compiled before this target is built.
add_custom_target(orvo_generated)

# orvo_add_generated(NAME FILE...)
# Has the outputs of custom commands, such as headers, made before any source is compiled.
function(orvo_add_generated name)
  add_custom_target(${name} DEPENDS ${ARGN})
  add_dependencies(orvo_generated ${name})
endfunction()

# orvo_glob_sources(VARIABLE FOLDER [EXCEPT PREFIX...])
# The sources in and below FOLDER, but for those whose path within it starts with a PREFIX.
function(orvo_glob_sources variable folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" EXCEPT)
  cmake_path(ABSOLUTE_PATH folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.cc ${folder}/*.S)
  foreach(prefix IN LISTS arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "^${prefix}")
  endforeach()
  list(TRANSFORM sources PREPEND ${folder}/)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# orvo_add_library(NAME [FOLDER DIR [EXCEPT PREFIX...]] [SOURCES FILE...] [LIBRARIES TARGET...]
#                  [PRECOMPILE HEADER...])
# A static library, which may be empty. Its users precompile the HEADERs too.
function(orvo_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" FOLDER "EXCEPT;SOURCES;LIBRARIES;PRECOMPILE")
  set(sources "")
  if(arg_FOLDER)
    orvo_glob_sources(sources ${arg_FOLDER} EXCEPT ${arg_EXCEPT})
  endif()
  list(APPEND sources ${arg_SOURCES})
  if(NOT sources)
    set(sources ${PROJECT_BINARY_DIR}/empty.cc)
    file(CONFIGURE OUTPUT ${sources} CONTENT "")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${arg_LIBRARIES})
  add_dependencies(${name} orvo_generated)
  orvo_precompile_headers(${name} ${arg_PRECOMPILE})
endfunction()

# The standard headers that most of our sources include take most of the time that compiling them
# takes, so each target parses them once.
set(ORVO_PRECOMPILED_HEADERS <algorithm> <array> <cstddef> <cstdint> <deque> <functional> <memory>
                             <optional> <span> <string> <string_view> <utility> <variant> <vector>)

# orvo_precompile_headers(TARGET [HEADER...])
# Precompiles the standard headers, the HEADERs, and those that the libraries that TARGET links
# precompile: a library's headers include them.
function(orvo_precompile_headers target)
  set(headers ${ORVO_PRECOMPILED_HEADERS} ${ARGN})
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(TARGET ${library})
      get_target_property(inherited ${library} ORVO_PRECOMPILED_HEADERS)
      if(inherited)
        list(APPEND headers ${inherited})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set_target_properties(${target} PROPERTIES ORVO_PRECOMPILED_HEADERS "${headers}")
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cc$")
  list(LENGTH sources count)
  if(count GREATER 2)
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

# orvo_embed_file(TARGET NAME FILE)
# Puts the bytes of FILE, which may be a custom command's output, into TARGET. After
#   #include "embedded/NAME.h"
# orvo::embedded::NAME() is a std::span<const uint8_t> of them, which starts on a 16-byte boundary.
function(orvo_embed_file target name file)
  cmake_path(ABSOLUTE_PATH file)
  set(stem ${ORVO_GENERATED_DIR}/embedded/${name})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded.h.in ${stem}.h @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded.S.in ${stem}.S @ONLY)
  set_source_files_properties(${stem}.S PROPERTIES OBJECT_DEPENDS ${file})
  if(NOT TARGET embedded_${name})
    add_library(embedded_${name} STATIC ${stem}.S)
    add_dependencies(embedded_${name} orvo_generated)
  endif()
  target_link_libraries(${target} PUBLIC embedded_${name})
endfunction()
