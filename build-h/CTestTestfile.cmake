# CMake generated Testfile for 
# Source directory: /work/wt/qt
# Build directory: /work/wt/qt/build-h
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("src/platform")
subdirs("src/gamefiles")
subdirs("assets")
subdirs("src/game")
subdirs("tests")
