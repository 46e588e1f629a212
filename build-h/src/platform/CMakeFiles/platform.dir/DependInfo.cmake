
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/qt/src/platform/Application.cpp" "src/platform/CMakeFiles/platform.dir/Application.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Application.cpp.o.d"
  "/work/wt/qt/src/platform/Bitmap.cpp" "src/platform/CMakeFiles/platform.dir/Bitmap.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Bitmap.cpp.o.d"
  "/work/wt/qt/src/platform/Canvas.cpp" "src/platform/CMakeFiles/platform.dir/Canvas.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Canvas.cpp.o.d"
  "/work/wt/qt/src/platform/Controls.cpp" "src/platform/CMakeFiles/platform.dir/Controls.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Controls.cpp.o.d"
  "/work/wt/qt/src/platform/Error.cpp" "src/platform/CMakeFiles/platform.dir/Error.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Error.cpp.o.d"
  "/work/wt/qt/src/platform/Form.cpp" "src/platform/CMakeFiles/platform.dir/Form.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Form.cpp.o.d"
  "/work/wt/qt/src/platform/ImageList.cpp" "src/platform/CMakeFiles/platform.dir/ImageList.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/ImageList.cpp.o.d"
  "/work/wt/qt/src/platform/Timer.cpp" "src/platform/CMakeFiles/platform.dir/Timer.cpp.o" "gcc" "src/platform/CMakeFiles/platform.dir/Timer.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
