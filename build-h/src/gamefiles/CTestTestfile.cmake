# CMake generated Testfile for 
# Source directory: /work/wt/qt/src/gamefiles
# Build directory: /work/wt/qt/build-h/src/gamefiles
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
