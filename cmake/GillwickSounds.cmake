# gillwick_add_sounds(TARGET_NAME OUTPUT_DIR [RECIPE_DIR dir])
#
# Renders every sound recipe (RECIPE_DIR/*.json, by default the game's assets/sounds/) to
# OUTPUT_DIR/<name>.wav with gillwick-synth, grouped in the custom target TARGET_NAME. A clip is
# rendered again when its recipe or the synthesiser changes; a new recipe is picked up at the
# next build.
function(gillwick_add_sounds TARGET_NAME OUTPUT_DIR)
  cmake_parse_arguments(ARG "" "RECIPE_DIR" "" ${ARGN})
  if(NOT ARG_RECIPE_DIR)
    set(ARG_RECIPE_DIR "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../assets/sounds")
  endif()
  if(NOT TARGET gillwick-synth)
    message(FATAL_ERROR "gillwick_add_sounds: add tools/synth before calling it")
  endif()

  file(GLOB recipes CONFIGURE_DEPENDS "${ARG_RECIPE_DIR}/*.json")
  file(MAKE_DIRECTORY "${OUTPUT_DIR}")
  set(clips)
  foreach(recipe IN LISTS recipes)
    get_filename_component(name "${recipe}" NAME_WE)
    set(clip "${OUTPUT_DIR}/${name}.wav")
    add_custom_command(
      OUTPUT "${clip}"
      COMMAND gillwick-synth "${recipe}" "${clip}"
      DEPENDS "${recipe}" gillwick-synth
      COMMENT "Synthesising sound ${name}"
      VERBATIM)
    list(APPEND clips "${clip}")
  endforeach()
  add_custom_target(${TARGET_NAME} ALL DEPENDS ${clips})
endfunction()
