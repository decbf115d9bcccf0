# Build helpers shared by every folder.
#
# orvex_library(<name> [FOLDERS <dir>...] [DEPS <target>...])
#   One static library from every .cpp/.c file of the given folders (default: the
#   current folder). A library spans several folders only where their code calls
#   each other in both directions; otherwise each folder is its own library.
#   Includes are written from the repository root ("Runtime/Threads/Mutex.h").
function(orvex_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS .)
  endif()
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    get_filename_component(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ABSOLUTE)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND sources ${folder_sources})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    set_property(GLOBAL PROPERTY "ORVEX_LIBRARY_FOR_${rel}" ${name})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# The library built from a source folder given relative to the repository root,
# or the empty string.
function(orvex_library_for_folder out folder)
  get_property(lib GLOBAL PROPERTY "ORVEX_LIBRARY_FOR_${folder}")
  set(${out} "${lib}" PARENT_SCOPE)
endfunction()
