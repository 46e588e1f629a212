# CMake generated Testfile for 
# Source directory: /work/wt/qt/tests/fuzz
# Build directory: /work/wt/qt/build-h/tests/fuzz
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
