# The test that the link lines say what the includes say: a file may include a
# header only of its own target or of a library its target links, directly or
# through a library that passes its own on (PUBLIC or INTERFACE; a PRIVATE link
# of a static library only reaches the link line, $<LINK_ONLY:...>, and gives
# no headers). Every library puts the source root on the include path, so the
# compiler alone would let any file include any header; this test is what keeps
# drawing from including counting, or the windows from reaching past the
# libraries they name.
#
# At configure time, once every target is defined, tilmera_add_include_check
# writes what the check needs into the build folder: every target with its
# source files and the targets whose headers it may include, which target each
# project file belongs to (by the source lists; a header has to be listed), the
# include folders outside the source tree and the targets that provide them
# (Qt's modules, the generated version header), and the headers a library keeps
# to itself (the target property TILMERA_INTERNAL_HEADERS). The test,
# cmake/CheckIncludes.cmake, reads the files as they are when it runs, resolves
# each #include as the compiler would look for it, and fails on every include
# that reaches a header its file's target has no right to.

function(_tilmera_targets_below dir result)
  get_property(here DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _tilmera_targets_below("${sub}" below)
    list(APPEND here ${below})
  endforeach()
  set(${result} ${here} PARENT_SCOPE)
endfunction()

# The entries of a target's list property (LINK_LIBRARIES, INCLUDE_DIRECTORIES,
# ...) without generator expressions, but for $<BUILD_INTERFACE:...>, which is
# taken as what it holds; $<LINK_ONLY:...>, a private link of a static library,
# is left out with the rest. Nothing for a name that is no target here: an
# imported target found in a folder below this one (Qt's Test module,
# GoogleTest) is not seen from here, so what it passes on and the headers it
# provides are left out of the check.
function(_tilmera_plain_entries target property result)
  set(entries "")
  if(TARGET "${target}")
    get_target_property(values "${target}" ${property})
    if(values)
      foreach(value IN LISTS values)
        if(value MATCHES "^\\$<BUILD_INTERFACE:(.*)>$")
          set(value "${CMAKE_MATCH_1}")
        endif()
        if(NOT value MATCHES "^\\$<" AND NOT value STREQUAL "")
          list(APPEND entries "${value}")
        endif()
      endforeach()
    endif()
  endif()
  set(${result} ${entries} PARENT_SCOPE)
endfunction()

# The targets among the libraries of a target's link property, aliases
# resolved; a name with "::" that is no target here stays a name.
function(_tilmera_linked target property result)
  _tilmera_plain_entries("${target}" ${property} libraries)
  set(linked "")
  foreach(library IN LISTS libraries)
    if(TARGET "${library}")
      get_target_property(aliased "${library}" ALIASED_TARGET)
      if(aliased)
        set(library "${aliased}")
      endif()
      list(APPEND linked "${library}")
    elseif(library MATCHES "::")
      list(APPEND linked "${library}")
    endif()
  endforeach()
  set(${result} ${linked} PARENT_SCOPE)
endfunction()

# The target itself, what it links, and what those pass on, and so on.
function(_tilmera_header_rights target result)
  get_target_property(type "${target}" TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    _tilmera_linked("${target}" INTERFACE_LINK_LIBRARIES pending)
  else()
    _tilmera_linked("${target}" LINK_LIBRARIES pending)
  endif()
  set(rights "${target}")
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST rights)
      list(APPEND rights "${next}")
      _tilmera_linked("${next}" INTERFACE_LINK_LIBRARIES more)
      list(APPEND pending ${more})
    endif()
  endwhile()
  set(${result} ${rights} PARENT_SCOPE)
endfunction()

# True for a folder of the source tree that is not in the build folder: the
# build folder's generated headers are provided, like Qt's, by the targets
# whose include folders hold them.
function(_tilmera_in_source_tree dir result)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" NORMALIZE in_source)
  cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${dir}" NORMALIZE in_build)
  if(in_source AND NOT in_build)
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()

# The files of a list property of a target, as absolute paths.
function(_tilmera_paths target property result)
  get_target_property(source_dir "${target}" SOURCE_DIR)
  _tilmera_plain_entries("${target}" ${property} entries)
  set(paths "")
  foreach(entry IN LISTS entries)
    cmake_path(ABSOLUTE_PATH entry BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    list(APPEND paths "${path}")
  endforeach()
  set(${result} ${paths} PARENT_SCOPE)
endfunction()

function(tilmera_add_include_check)
  set(data "${PROJECT_BINARY_DIR}/include-check/targets.cmake")
  _tilmera_targets_below("${PROJECT_SOURCE_DIR}" targets)
  set(text "# Written by cmake/IncludeCheck.cmake at configure time; read by cmake/CheckIncludes.cmake.\n")
  string(APPEND text "set(SOURCE_ROOT \"${PROJECT_SOURCE_DIR}\")\n")
  set(all_rights "")
  foreach(target IN LISTS targets)
    get_target_property(type "${target}" TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    _tilmera_paths("${target}" SOURCES sources)
    set(files "")
    foreach(path IN LISTS sources)
      if(EXISTS "${path}" AND path MATCHES "\\.(h|hpp|c|cc|cpp)$")
        list(APPEND files "${path}")
      endif()
    endforeach()
    _tilmera_header_rights("${target}" rights)
    list(APPEND all_rights ${rights})
    # The folders of the source tree that the target's includes are looked up
    # in, after the including file's own: its own and those it is given.
    _tilmera_paths("${target}" INCLUDE_DIRECTORIES dirs)
    foreach(right IN LISTS rights)
      _tilmera_plain_entries("${right}" INTERFACE_INCLUDE_DIRECTORIES given)
      list(APPEND dirs ${given})
    endforeach()
    set(search "")
    foreach(dir IN LISTS dirs)
      _tilmera_in_source_tree("${dir}" inside)
      if(inside AND NOT dir IN_LIST search)
        list(APPEND search "${dir}")
      endif()
    endforeach()
    _tilmera_paths("${target}" TILMERA_INTERNAL_HEADERS internal)
    string(APPEND text "list(APPEND TARGETS \"${target}\")\n"
                       "set(\"FILES_${target}\" \"${files}\")\n"
                       "set(\"RIGHTS_${target}\" \"${rights}\")\n"
                       "set(\"SEARCH_${target}\" \"${search}\")\n"
                       "set(\"INTERNAL_${target}\" \"${internal}\")\n")
  endforeach()

  # The include folders outside the source tree (Qt's modules, the generated
  # version header) and the targets that provide them; the compiler's own
  # folders are left out, so system headers are never looked up.
  list(REMOVE_DUPLICATES all_rights)
  set(external_dirs "")
  foreach(target IN LISTS all_rights)
    _tilmera_plain_entries("${target}" INTERFACE_INCLUDE_DIRECTORIES dirs)
    foreach(dir IN LISTS dirs)
      cmake_path(NORMAL_PATH dir)
      string(REGEX REPLACE "/$" "" dir "${dir}")
      _tilmera_in_source_tree("${dir}" inside)
      if(inside OR dir STREQUAL "${PROJECT_SOURCE_DIR}" OR dir IN_LIST CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        continue()
      endif()
      string(MD5 key "${dir}")
      if(NOT dir IN_LIST external_dirs)
        list(APPEND external_dirs "${dir}")
        string(APPEND text "set(\"PROVIDERS_${key}\" \"\")\n")
      endif()
      string(APPEND text "list(APPEND \"PROVIDERS_${key}\" \"${target}\")\n")
    endforeach()
  endforeach()
  string(APPEND text "set(EXTERNAL_DIRS \"${external_dirs}\")\n")
  file(WRITE "${data}" "${text}")

  add_test(NAME Folders.IncludesFollowTheLinkLines
           COMMAND ${CMAKE_COMMAND} -DDATA=${data} -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
endfunction()
