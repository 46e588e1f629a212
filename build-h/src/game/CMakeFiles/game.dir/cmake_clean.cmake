file(REMOVE_RECURSE
  "CMakeFiles/game.dir/BeginLevel.cpp.o"
  "CMakeFiles/game.dir/BeginLevel.cpp.o.d"
  "CMakeFiles/game.dir/FormShow.cpp.o"
  "CMakeFiles/game.dir/FormShow.cpp.o.d"
  "CMakeFiles/game.dir/Keyboard.cpp.o"
  "CMakeFiles/game.dir/Keyboard.cpp.o.d"
  "CMakeFiles/game.dir/ShipTimers.cpp.o"
  "CMakeFiles/game.dir/ShipTimers.cpp.o.d"
  "CMakeFiles/game.dir/SpaceTimerTimer.cpp.o"
  "CMakeFiles/game.dir/SpaceTimerTimer.cpp.o.d"
  "CMakeFiles/game.dir/SpriteSheets.cpp.o"
  "CMakeFiles/game.dir/SpriteSheets.cpp.o.d"
  "CMakeFiles/game.dir/TForm1.cpp.o"
  "CMakeFiles/game.dir/TForm1.cpp.o.d"
  "CMakeFiles/game.dir/UnitVantor2.cpp.o"
  "CMakeFiles/game.dir/UnitVantor2.cpp.o.d"
  "CMakeFiles/game.dir/World.cpp.o"
  "CMakeFiles/game.dir/World.cpp.o.d"
  "libgame.a"
  "libgame.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/game.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
