# Writes PowerBar0.svg ... PowerBar18.svg from PowerBar.svg.in, one per step of
# the shot charge, so the meter art lives in one template instead of 19 copies.
#   cmake -DTEMPLATE=PowerBar.svg.in -DOUTPUT_DIR=folder -P MakePowerBars.cmake
if(NOT TEMPLATE OR NOT OUTPUT_DIR)
  message(FATAL_ERROR "MakePowerBars.cmake needs -DTEMPLATE=... and -DOUTPUT_DIR=...")
endif()

set(_steps 18)
set(_track_width 216)  # 12 pixels of the meter per step of charge
file(READ "${TEMPLATE}" _template)
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
foreach(LEVEL RANGE 0 ${_steps})
  math(EXPR FILL_WIDTH "${_track_width} * ${LEVEL} / ${_steps}")
  # The shine sits inside the fill, clear of its rounded left end.
  math(EXPR GLOSS_WIDTH "${FILL_WIDTH} - 24")
  if(GLOSS_WIDTH LESS 0)
    set(GLOSS_WIDTH 0)
  endif()
  string(CONFIGURE "${_template}" _svg @ONLY)
  # Always rewrite (not configure_file) so the file is newer than its inputs and the build settles.
  file(WRITE "${OUTPUT_DIR}/PowerBar${LEVEL}.svg" "${_svg}")
endforeach()
