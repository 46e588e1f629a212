
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/qt/src/gamefiles/LevelFileName.cpp" "src/gamefiles/CMakeFiles/gamefiles.dir/LevelFileName.cpp.o" "gcc" "src/gamefiles/CMakeFiles/gamefiles.dir/LevelFileName.cpp.o.d"
  "/work/wt/qt/src/gamefiles/NumberLine.cpp" "src/gamefiles/CMakeFiles/gamefiles.dir/NumberLine.cpp.o" "gcc" "src/gamefiles/CMakeFiles/gamefiles.dir/NumberLine.cpp.o.d"
  "/work/wt/qt/src/gamefiles/Progress.cpp" "src/gamefiles/CMakeFiles/gamefiles.dir/Progress.cpp.o" "gcc" "src/gamefiles/CMakeFiles/gamefiles.dir/Progress.cpp.o.d"
  "/work/wt/qt/src/gamefiles/TextFile.cpp" "src/gamefiles/CMakeFiles/gamefiles.dir/TextFile.cpp.o" "gcc" "src/gamefiles/CMakeFiles/gamefiles.dir/TextFile.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/qt/build-h/src/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
