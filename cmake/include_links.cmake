# Writes, for every target of the build, what a check of its includes needs: its sources, the
# libraries it links itself (not through another library), the include folders it adds itself
# and those it publishes. tests/build/include_links.py reads the file and fails when a target
# includes a header of a project library it does not link itself.
#
# Line format, one fact per line: "T<TAB>name<TAB>type<TAB>source folder", then for that target
# "S<TAB>source", "L<TAB>linked library", "I<TAB>own include folder", "P<TAB>published folder".

function(_stamkijker_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _stamkijker_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(stamkijker_write_include_links output)
  _stamkijker_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(text "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    string(APPEND text "T\t${target}\t${type}\t${source_dir}\n")
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(kinds INTERFACE_SOURCES INTERFACE_LINK_LIBRARIES INTERFACE_INCLUDE_DIRECTORIES
                INTERFACE_INCLUDE_DIRECTORIES)
    else()
      set(kinds SOURCES LINK_LIBRARIES INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
    endif()
    set(letters S L I P)
    foreach(kind letter IN ZIP_LISTS kinds letters)
      get_target_property(values ${target} ${kind})
      if(NOT values)
        continue()
      endif()
      foreach(value IN LISTS values)
        string(APPEND text "${letter}\t${value}\n")
      endforeach()
    endforeach()
  endforeach()
  file(WRITE ${output} "${text}")
endfunction()
