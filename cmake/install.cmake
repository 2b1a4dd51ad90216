# Build-tree placement and installation of the program's files.
#
# Build tree: the help file lies beside the executable (<build>/Vexlorm.hlp),
# the 3-D library in <build>/system/CTL3DV2.DLL.
# Installed: bin/vexlorm, bin/vexlorm-cli and bin/vexlorm-play (beside the
# editor, where its test play looks first), share/vexlorm/Vexlorm.hlp,
# lib/vexlorm/system/CTL3DV2.DLL, and what a desktop expects: the desktop
# entries of the editor and of the player, the AppStream metainfo, the
# program's and its file types' icons in the hicolor theme, the file types
# (.KZX, .KZQ, .QT?), the manual pages in Japanese (share/man/ja) and English
# (share/man), and bash completion for vexlorm-cli.
#
# The target `programs` builds everything the installation holds and
# nothing else (no tests, no benchmarks), so
#   cmake --build build/release --target programs
#   cmake --install build/release --prefix PREFIX
# work from a fresh configure.

configure_file(${CMAKE_SOURCE_DIR}/resources/Vexlorm.hlp ${CMAKE_BINARY_DIR}/Vexlorm.hlp COPYONLY)

if(TARGET gui_three_d_controls_test)
  add_dependencies(gui_three_d_controls_test vexlorm_ctl3d ctl3d_recorder)
endif()

if(TARGET vexlorm)
  install(TARGETS vexlorm RUNTIME DESTINATION bin)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/Vexlorm.hlp DESTINATION share/vexlorm)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/vexlorm.desktop DESTINATION share/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/org.vexlorm.vexlorm.metainfo.xml
          DESTINATION share/metainfo)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/vexlorm-mime.xml
          DESTINATION share/mime/packages RENAME vexlorm.xml)
  # The pictures: resources/icons/NAME.svg, rendered to SIZE/NAME.png by
  # scripts/render-icons.sh. The program's icon is an app icon, the others
  # are the file types' icons their MIME types name.
  set(VEXLORM_MIME_ICONS application-x-vexlorm-kzx application-x-vexlorm-quiz-data
      text-x-vexlorm-question-text)
  foreach(size IN ITEMS 16 22 32 48 64 128 256)
    set(dir ${CMAKE_SOURCE_DIR}/resources/icons/${size})
    install(FILES ${dir}/vexlorm.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
    foreach(icon IN LISTS VEXLORM_MIME_ICONS)
      install(FILES ${dir}/${icon}.png DESTINATION share/icons/hicolor/${size}x${size}/mimetypes)
    endforeach()
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/vexlorm.svg
          DESTINATION share/icons/hicolor/scalable/apps)
  foreach(icon IN LISTS VEXLORM_MIME_ICONS)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/${icon}.svg
            DESTINATION share/icons/hicolor/scalable/mimetypes)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/resources/man/ja/vexlorm.1 DESTINATION share/man/ja/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/man/en/vexlorm.1 DESTINATION share/man/man1)
endif()
if(TARGET vexlorm-cli)
  install(TARGETS vexlorm-cli RUNTIME DESTINATION bin)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/man/ja/vexlorm-cli.1 DESTINATION share/man/ja/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/man/en/vexlorm-cli.1 DESTINATION share/man/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/completion/vexlorm-cli
          DESTINATION share/bash-completion/completions)
endif()
if(TARGET vexlorm-play)
  install(TARGETS vexlorm-play RUNTIME DESTINATION bin)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/vexlorm-play.desktop DESTINATION share/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/man/ja/vexlorm-play.1 DESTINATION share/man/ja/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/man/en/vexlorm-play.1 DESTINATION share/man/man1)
endif()

add_custom_target(programs)
foreach(target IN ITEMS vexlorm vexlorm-cli vexlorm-play vexlorm_ctl3d)
  if(TARGET ${target})
    add_dependencies(programs ${target})
  endif()
endforeach()
