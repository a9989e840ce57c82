# Collects the .cpp files of one source folder (recursively), leaving out sub-folders that
# build into libraries of their own. New files are picked up at the next build.
function(gillwick_collect_sources out_var folder)
  set(options)
  set(multi EXCLUDE)
  cmake_parse_arguments(ARG "${options}" "" "${multi}" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "^${folder}/${excluded}/")
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
