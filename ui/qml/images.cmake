# Icons from the Bootstrap Icons set (Debian package bootstrap-icons, MIT
# licence), copied under the names the documents use; country flags from the
# Debian package iso-flags-svg; tray icons rendered from the icon set. The
# licences travel with them in the resources.

set(TESSARO_ICON_DIR /usr/share/bootstrap-icons/svg CACHE PATH "Folder of the Bootstrap Icons SVG files")
set(TESSARO_FLAG_DIR /usr/share/iso-flags-svg/country-4x3 CACHE PATH "Folder of the ISO country flag SVG files")
find_program(TESSARO_RSVG_CONVERT rsvg-convert REQUIRED)

set(images_out ${CMAKE_CURRENT_BINARY_DIR}/resources)

# resource name under images/controls -> icon of the set
set(tessaro_control_icons
  home:house
  share-2:share
  settings:gear
  plus:plus-lg
  info:info-circle
  eye:eye
  eye-off:eye-slash
  arrow-left:arrow-left
  refresh-cw:arrow-clockwise
  close:x-lg
  copy:clipboard
  check:check-lg
  chevron-right:chevron-right
  chevron-down:chevron-down
  trash:trash
  search:search
  globe:globe2
  file:file-earmark-arrow-up
  qr-code:qr-code
  key:key
  server:server
  bell:bell
  arrow-up:arrow-up
  folder:folder
  file-text:file-earmark)

set(tessaro_image_files)
foreach(pair IN LISTS tessaro_control_icons)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 icon)
  if(NOT EXISTS ${TESSARO_ICON_DIR}/${icon}.svg)
    message(FATAL_ERROR "Icon ${icon}.svg is missing from ${TESSARO_ICON_DIR} (Debian package bootstrap-icons)")
  endif()
  configure_file(${TESSARO_ICON_DIR}/${icon}.svg ${images_out}/images/controls/${name}.svg COPYONLY)
  list(APPEND tessaro_image_files ${images_out}/images/controls/${name}.svg)
endforeach()

# The settings icon with a dot for unread news: the set has no such icon.
file(READ ${TESSARO_ICON_DIR}/gear.svg gear_svg)
string(REPLACE "</svg>" "  <circle cx=\"13.5\" cy=\"2.5\" r=\"2.5\"/>\n</svg>" gear_svg "${gear_svg}")
file(WRITE ${images_out}/images/controls/settings-news.svg.in "${gear_svg}")
configure_file(${images_out}/images/controls/settings-news.svg.in
  ${images_out}/images/controls/settings-news.svg COPYONLY)
list(APPEND tessaro_image_files ${images_out}/images/controls/settings-news.svg)

# Tray icons: the menu's show (application), web site (link) and quit
# (cancel) entries, and the icon of each connection state: not connected
# (default), connected (active) and failed (error).
set(tessaro_tray_icons
  application:shield-lock-fill:FBB26A
  link:globe:FBB26A
  cancel:shield-fill-x:EB5757
  default:shield-fill:9E9E9E
  active:shield-fill-check:6FCF97
  error:shield-fill-exclamation:EB5757)
foreach(entry IN LISTS tessaro_tray_icons)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 icon)
  list(GET entry 2 colour)
  file(READ ${TESSARO_ICON_DIR}/${icon}.svg tray_svg)
  string(REPLACE "currentColor" "#${colour}" tray_svg "${tray_svg}")
  file(WRITE ${images_out}/tray-src/${name}.svg.in "${tray_svg}")
  configure_file(${images_out}/tray-src/${name}.svg.in ${images_out}/tray-src/${name}.svg COPYONLY)
  add_custom_command(OUTPUT ${images_out}/images/tray/${name}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${images_out}/images/tray
    COMMAND ${TESSARO_RSVG_CONVERT} -w 64 -h 64 -o ${images_out}/images/tray/${name}.png
            ${images_out}/tray-src/${name}.svg
    DEPENDS ${images_out}/tray-src/${name}.svg
    VERBATIM)
  list(APPEND tessaro_image_files ${images_out}/images/tray/${name}.png)
endforeach()

configure_file(/usr/share/doc/bootstrap-icons/copyright ${images_out}/images/LICENSE.bootstrap-icons.txt COPYONLY)
list(APPEND tessaro_image_files ${images_out}/images/LICENSE.bootstrap-icons.txt)

# Flags by upper-case ISO 3166 code.
file(GLOB flag_files ${TESSARO_FLAG_DIR}/??.svg)
if(NOT flag_files)
  message(FATAL_ERROR "No country flags in ${TESSARO_FLAG_DIR} (Debian package iso-flags-svg)")
endif()
set(tessaro_flag_files)
foreach(flag IN LISTS flag_files)
  get_filename_component(code ${flag} NAME_WE)
  string(TOUPPER ${code} code)
  configure_file(${flag} ${images_out}/countriesFlags/images/flagKit/${code}.svg COPYONLY)
  list(APPEND tessaro_flag_files ${images_out}/countriesFlags/images/flagKit/${code}.svg)
endforeach()
configure_file(/usr/share/doc/iso-flags-svg/copyright
  ${images_out}/countriesFlags/LICENSE.iso-flags-svg.txt COPYONLY)
list(APPEND tessaro_flag_files ${images_out}/countriesFlags/LICENSE.iso-flags-svg.txt)

qt_add_resources(tessaro_qml "tessaro_images"
  PREFIX "/"
  BASE ${images_out}
  FILES ${tessaro_image_files} ${tessaro_flag_files})
