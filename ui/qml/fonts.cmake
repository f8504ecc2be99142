# The interface font: Inter (Debian package fonts-inter, SIL Open Font
# Licence), shipped in the resources under its own name with its licence.
set(TESSARO_FONT_DIR /usr/share/fonts/opentype/inter CACHE PATH "Folder of the Inter font files")
set(fonts_out ${CMAKE_CURRENT_BINARY_DIR}/resources)
set(tessaro_font_files)
foreach(face Regular Medium SemiBold Bold)
  if(NOT EXISTS ${TESSARO_FONT_DIR}/Inter-${face}.otf)
    message(FATAL_ERROR "Inter-${face}.otf is missing from ${TESSARO_FONT_DIR} (Debian package fonts-inter)")
  endif()
  configure_file(${TESSARO_FONT_DIR}/Inter-${face}.otf ${fonts_out}/fonts/Inter-${face}.otf COPYONLY)
  list(APPEND tessaro_font_files ${fonts_out}/fonts/Inter-${face}.otf)
endforeach()
configure_file(/usr/share/doc/fonts-inter/copyright ${fonts_out}/fonts/LICENSE.Inter.txt COPYONLY)
list(APPEND tessaro_font_files ${fonts_out}/fonts/LICENSE.Inter.txt)
qt_add_resources(tessaro_qml "tessaro_fonts"
  PREFIX "/"
  BASE ${fonts_out}
  FILES ${tessaro_font_files})
