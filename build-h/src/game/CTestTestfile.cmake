# CMake generated Testfile for 
# Source directory: /work/wt/qt/src/game
# Build directory: /work/wt/qt/build-h/src/game
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
