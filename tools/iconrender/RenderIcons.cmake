# zorvue_render_icons(TABLE QRC_VARIABLE): renders every row of the icon table into
# BUILD/icons/ at build time and writes the resource file that lists them, so the program loads
# them as ":/icons/NAME.png". Called from the directory whose target compiles the resource file.
find_path(ZORVUE_ICON_THEME_DIR NAMES index.theme PATHS /usr/share/icons/breeze-dark NO_DEFAULT_PATH)
if(NOT ZORVUE_ICON_THEME_DIR)
  message(FATAL_ERROR "The icon theme is missing: install breeze-icon-theme (tools/setup.sh).")
endif()

function(zorvue_render_icons table qrc_variable)
  set(out_dir ${CMAKE_BINARY_DIR}/icons)
  set(pictogram_dir ${CMAKE_SOURCE_DIR}/resources/icons/pictograms)
  file(GLOB pictograms CONFIGURE_DEPENDS ${pictogram_dir}/*.svg)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows REGEX "^[^# \t]")
  set(outputs)
  set(entries)
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "^([^ \t]+)[ \t]+[0-9]+[ \t]+([^ \t]+)")
      message(FATAL_ERROR "${table}: cannot read the row \"${row}\"")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(variants ${CMAKE_MATCH_2})
    set(files ${name})
    foreach(variant h:_hover p:_pressed c:_checked d:_disabled)
      string(REPLACE ":" ";" variant ${variant})
      list(GET variant 0 letter)
      list(GET variant 1 suffix)
      string(FIND "${variants}" ${letter} at)
      if(NOT at EQUAL -1)
        list(APPEND files ${name}${suffix})
      endif()
    endforeach()
    foreach(file IN LISTS files)
      list(APPEND outputs ${out_dir}/${file}.png)
      string(APPEND entries "        <file alias=\"icons/${file}.png\">icons/${file}.png</file>\n")
    endforeach()
  endforeach()
  # Written only when it changes, so a reconfigure does not recompile the resources.
  set(qrc ${CMAKE_BINARY_DIR}/themeicons.qrc)
  file(CONFIGURE OUTPUT ${qrc}
       CONTENT "<RCC>\n    <qresource prefix=\"/\">\n${entries}    </qresource>\n</RCC>\n" @ONLY)
  add_custom_command(OUTPUT ${outputs}
    COMMAND iconrender ${table} ${ZORVUE_ICON_THEME_DIR} ${pictogram_dir} ${out_dir}
    DEPENDS iconrender ${table} ${pictograms}
    COMMENT "Rendering the icons")
  set(${qrc_variable} ${qrc} PARENT_SCOPE)
endfunction()
