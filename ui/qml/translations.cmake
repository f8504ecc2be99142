# Translations of the interface: one .ts file per language under
# translations/ (English is the source language and has none), updated from
# the documents and the C++ sources with lupdate (target update_translations)
# and compiled by lrelease into :/translations/tessarovpn_<language>.qm.
set(tessaro_languages ru_RU zh_CN uk_UA fa_IR ar_EG my_MM ur_PK hi_IN)
set(tessaro_ts_files)
foreach(language IN LISTS tessaro_languages)
  list(APPEND tessaro_ts_files ${PROJECT_SOURCE_DIR}/translations/tessarovpn_${language}.ts)
endforeach()

# Every QML document and the C++ sources of the program: the interface, and
# the texts the other subsystems give it to show (error messages, share-link
# and model texts).
set(tessaro_translated_globs ${PROJECT_SOURCE_DIR}/ui/*.qml)
foreach(folder IN ITEMS ui core server transfer vpn gateway platform)
  list(APPEND tessaro_translated_globs
    ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
endforeach()
file(GLOB_RECURSE tessaro_translated_sources CONFIGURE_DEPENDS ${tessaro_translated_globs})
list(SORT tessaro_translated_sources)

qt_add_translations(tessaro_qml
  TS_FILES ${tessaro_ts_files}
  SOURCES ${tessaro_translated_sources}
  RESOURCE_PREFIX "/translations"
  LUPDATE_OPTIONS -no-obsolete -locations none)
