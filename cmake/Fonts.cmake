# The interface's fonts: the DejaVu fonts of the Debian package fonts-dejavu-core,
# copied on every build that finds them changed into content/fonts/ (git-ignored),
# so the game reads its fonts from its content and never from a system path.
set(MIREVA_FONT_SOURCE_DIR /usr/share/fonts/truetype/dejavu)
set(MIREVA_FONTS DejaVuSans DejaVuSans-Bold DejaVuSansMono DejaVuSansMono-Bold DejaVuSerif DejaVuSerif-Bold)
set(MIREVA_FONT_DIR ${PROJECT_SOURCE_DIR}/content/fonts)

set(sources)
set(copies)
foreach(font ${MIREVA_FONTS})
  if(NOT EXISTS ${MIREVA_FONT_SOURCE_DIR}/${font}.ttf)
    message(FATAL_ERROR "${MIREVA_FONT_SOURCE_DIR}/${font}.ttf is missing: install fonts-dejavu-core (scripts/setup)")
  endif()
  list(APPEND sources ${MIREVA_FONT_SOURCE_DIR}/${font}.ttf)
  list(APPEND copies ${MIREVA_FONT_DIR}/${font}.ttf)
endforeach()
add_custom_command(
  OUTPUT ${copies}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MIREVA_FONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${sources} ${MIREVA_FONT_DIR}
  DEPENDS ${sources}
  COMMENT "Copying the DejaVu fonts into content/fonts/")
add_custom_target(fonts ALL DEPENDS ${copies})
