// Services of other subsystems that the save container and the PBEM checks call. Each is a plain
// function pointer that the owning subsystem installs at start-up; an empty one is skipped (or,
// where noted, answered from the saved tables), so the game core also runs in the tools and tests
// that do not carry the owning subsystem.
#pragma once

struct DataServices {
  // Refills the unit-type and weapon caches from the OOB files after a load.
  void (*RebuildUnitCaches)() = nullptr;
  // Mends formation and leader links of a loaded scenario.
  void (*RepairFormationsAndLeaders)() = nullptr;
  // Chooses both sides' uniform sets of a loaded campaign battle.
  void (*AssignSideUniformSets)() = nullptr;
  // Resets every unit's op-fire filter before a load replaces them.
  void (*ResetAllOpFireFilters)() = nullptr;
  // gSideIsComputer of the battle flow; when empty, bytes 2 and 3 of gEmail answer.
  bool (*IsSideComputer)(int side) = nullptr;
  // gNationShortName of a nation number; when empty, the text is empty.
  const char* (*NationShortName)(int nation) = nullptr;
  // Clears the map to the base terrain and removes the map objects (the game's start-up).
  void (*ClearMap)() = nullptr;
  // Removes every unit of a side (the game's start-up).
  void (*DeleteSideUnits)(int side) = nullptr;
};

extern DataServices gDataServices;
