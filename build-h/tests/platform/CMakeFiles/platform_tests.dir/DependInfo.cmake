
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/qt/tests/platform/ApplicationTest.cpp" "tests/platform/CMakeFiles/platform_tests.dir/ApplicationTest.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/ApplicationTest.cpp.o.d"
  "/work/wt/qt/tests/platform/CanvasCopyTest.cpp" "tests/platform/CMakeFiles/platform_tests.dir/CanvasCopyTest.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/CanvasCopyTest.cpp.o.d"
  "/work/wt/qt/tests/platform/CanvasRectangleTest.cpp" "tests/platform/CMakeFiles/platform_tests.dir/CanvasRectangleTest.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/CanvasRectangleTest.cpp.o.d"
  "/work/wt/qt/tests/platform/ErrorEdgeTest.cpp" "tests/platform/CMakeFiles/platform_tests.dir/ErrorEdgeTest.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/ErrorEdgeTest.cpp.o.d"
  "/work/wt/qt/tests/platform/FormTest.cpp" "tests/platform/CMakeFiles/platform_tests.dir/FormTest.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/FormTest.cpp.o.d"
  "/work/wt/qt/tests/platform/ImageListTest.cpp" "tests/platform/CMakeFiles/platform_tests.dir/ImageListTest.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/ImageListTest.cpp.o.d"
  "/work/wt/qt/tests/platform/TimerTest.cpp" "tests/platform/CMakeFiles/platform_tests.dir/TimerTest.cpp.o" "gcc" "tests/platform/CMakeFiles/platform_tests.dir/TimerTest.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/qt/build-h/src/platform/CMakeFiles/platform_headless.dir/DependInfo.cmake"
  "/work/wt/qt/build-h/src/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
