# Build-tree placement and installation of the program's files.
#
# Build tree: the help file lies beside the executable (<build>/Vexlorm.hlp),
# the 3-D library in <build>/system/CTL3DV2.DLL.
# Installed: bin/vexlorm, bin/vexlorm-cli and bin/vexlorm-play (beside the
# editor, where its test play looks first), share/vexlorm/Vexlorm.hlp,
# lib/vexlorm/system/CTL3DV2.DLL, the desktop entries of the editor and of
# the player, the icon and the .KZX file type.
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
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icon.png
          DESTINATION share/icons/hicolor/32x32/apps RENAME vexlorm.png)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/vexlorm-mime.xml
          DESTINATION share/mime/packages RENAME vexlorm.xml)
endif()
if(TARGET vexlorm-cli)
  install(TARGETS vexlorm-cli RUNTIME DESTINATION bin)
endif()
if(TARGET vexlorm-play)
  install(TARGETS vexlorm-play RUNTIME DESTINATION bin)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/vexlorm-play.desktop DESTINATION share/applications)
endif()

add_custom_target(programs)
foreach(target IN ITEMS vexlorm vexlorm-cli vexlorm-play vexlorm_ctl3d)
  if(TARGET ${target})
    add_dependencies(programs ${target})
  endif()
endforeach()
