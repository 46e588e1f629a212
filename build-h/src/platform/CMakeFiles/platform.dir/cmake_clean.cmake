file(REMOVE_RECURSE
  "CMakeFiles/platform.dir/Application.cpp.o"
  "CMakeFiles/platform.dir/Application.cpp.o.d"
  "CMakeFiles/platform.dir/Bitmap.cpp.o"
  "CMakeFiles/platform.dir/Bitmap.cpp.o.d"
  "CMakeFiles/platform.dir/Canvas.cpp.o"
  "CMakeFiles/platform.dir/Canvas.cpp.o.d"
  "CMakeFiles/platform.dir/Controls.cpp.o"
  "CMakeFiles/platform.dir/Controls.cpp.o.d"
  "CMakeFiles/platform.dir/Error.cpp.o"
  "CMakeFiles/platform.dir/Error.cpp.o.d"
  "CMakeFiles/platform.dir/Form.cpp.o"
  "CMakeFiles/platform.dir/Form.cpp.o.d"
  "CMakeFiles/platform.dir/ImageList.cpp.o"
  "CMakeFiles/platform.dir/ImageList.cpp.o.d"
  "CMakeFiles/platform.dir/Timer.cpp.o"
  "CMakeFiles/platform.dir/Timer.cpp.o.d"
  "libplatform.a"
  "libplatform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
