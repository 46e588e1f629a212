# CMake generated Testfile for 
# Source directory: /work/wt/qt/tests/gamefiles
# Build directory: /work/wt/qt/build-h/tests/gamefiles
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/qt/build-h/tests/gamefiles/gamefiles_tests[1]_include.cmake")
