# CMake generated Testfile for 
# Source directory: /work/wt/qt/src/platform
# Build directory: /work/wt/qt/build-h/src/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
