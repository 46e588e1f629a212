# CMake generated Testfile for 
# Source directory: /work/wt/qt/assets
# Build directory: /work/wt/qt/build-h/assets
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
