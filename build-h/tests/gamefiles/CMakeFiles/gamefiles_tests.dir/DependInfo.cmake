
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/qt/tests/gamefiles/HeldFile.cpp" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/HeldFile.cpp.o" "gcc" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/HeldFile.cpp.o.d"
  "/work/wt/qt/tests/gamefiles/LevelFileNameTest.cpp" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/LevelFileNameTest.cpp.o" "gcc" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/LevelFileNameTest.cpp.o.d"
  "/work/wt/qt/tests/gamefiles/NumberLineTest.cpp" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/NumberLineTest.cpp.o" "gcc" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/NumberLineTest.cpp.o.d"
  "/work/wt/qt/tests/gamefiles/TempFolder.cpp" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/TempFolder.cpp.o" "gcc" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/TempFolder.cpp.o.d"
  "/work/wt/qt/tests/gamefiles/TextFileTest.cpp" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/TextFileTest.cpp.o" "gcc" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/TextFileTest.cpp.o.d"
  "/work/wt/qt/tests/gamefiles/TextLineTest.cpp" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/TextLineTest.cpp.o" "gcc" "tests/gamefiles/CMakeFiles/gamefiles_tests.dir/TextLineTest.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/qt/build-h/src/gamefiles/CMakeFiles/gamefiles.dir/DependInfo.cmake"
  "/work/wt/qt/build-h/src/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
