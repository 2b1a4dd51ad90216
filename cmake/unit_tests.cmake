# Every unit test sits beside what it tests and is listed in its folder's
# CMakeLists.txt with vexlorm_unit_tests(KIND file...). KIND says which test
# program it joins: CORE (GoogleTest over the core), CLI (GoogleTest that
# runs vexlorm-cli), GUI (GoogleTest with a QApplication, offscreen) or PLAY
# (the same, over the quiz player's window and program).
# tests/CMakeLists.txt builds one program per kind and then refuses to
# configure when a *_test.cpp under src/ was left out of every list, so a
# test can never sit unbuilt beside its file.
function(vexlorm_unit_tests kind)
  set(files)
  foreach(f IN LISTS ARGN)
    list(APPEND files ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VEXLORM_${kind}_UNIT_TESTS ${files})
endfunction()
