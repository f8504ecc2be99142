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

# The scripts Inter lacks, small enough to ship, from Debian's Noto fonts
# (SIL Open Font Licence): Noto Sans Arabic UI for Persian, Arabic and Urdu
# (fonts-noto-ui-core: the UI face keeps its letters within the line height
# of the Latin text next to them), Noto Sans Devanagari for Hindi and Noto
# Sans Myanmar for Burmese (fonts-noto-core). Simplified Chinese is too large
# to ship; it comes from the system (fonts-noto-cjk).
set(TESSARO_NOTO_FONT_DIR /usr/share/fonts/truetype/noto CACHE PATH "Folder of the Noto font files")
foreach(family ArabicUI:fonts-noto-ui-core Devanagari:fonts-noto-core Myanmar:fonts-noto-core)
  string(REPLACE ":" ";" family ${family})
  list(GET family 1 package)
  list(GET family 0 family)
  foreach(face Regular Bold)
    set(file NotoSans${family}-${face}.ttf)
    if(NOT EXISTS ${TESSARO_NOTO_FONT_DIR}/${file})
      message(FATAL_ERROR "${file} is missing from ${TESSARO_NOTO_FONT_DIR} (Debian package ${package})")
    endif()
    configure_file(${TESSARO_NOTO_FONT_DIR}/${file} ${fonts_out}/fonts/${file} COPYONLY)
    list(APPEND tessaro_font_files ${fonts_out}/fonts/${file})
  endforeach()
endforeach()
# Both packages carry the same licence.
configure_file(/usr/share/doc/fonts-noto-core/copyright ${fonts_out}/fonts/LICENSE.Noto.txt COPYONLY)
list(APPEND tessaro_font_files ${fonts_out}/fonts/LICENSE.Noto.txt)

qt_add_resources(tessaro_qml "tessaro_fonts"
  PREFIX "/"
  BASE ${fonts_out}
  FILES ${tessaro_font_files})
