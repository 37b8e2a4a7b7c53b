# Helpers that give every project target the same compiler settings.

# Project code builds warning-free under these.
function(vx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
endfunction()

# The main program, the simulator and the communication library are Unicode programs.
function(vx_unicode target)
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE)
endfunction()

# A Unicode GUI program entered through wWinMain.
function(vx_gui_program target)
  vx_unicode(${target})
  vx_warnings(${target})
  target_link_options(${target} PRIVATE -municode -mwindows)
endfunction()

# Links a program to vexlink.dll and puts a copy of the DLL beside it, where Windows looks first.
# The library's target may be defined after the program's.
function(vx_use_vexlink target)
  target_link_libraries(${target} PRIVATE vexlink)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:vexlink> $<TARGET_FILE_DIR:${target}>)
endfunction()

# One test executable per module, registered as one test: starting a program under Wine
# costs far more than a test case does. ANSI builds it without UNICODE, like the ANSI
# deliverables it tests.
function(vx_add_test name)
  cmake_parse_arguments(T "ANSI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(NOT T_ANSI)
    vx_unicode(${name})
  endif()
  vx_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
