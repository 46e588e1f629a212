# CMake generated Testfile for 
# Source directory: /work/wt/qt/tests/platform
# Build directory: /work/wt/qt/build-h/tests/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/qt/build-h/tests/platform/platform_tests[1]_include.cmake")
