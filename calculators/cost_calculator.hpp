// Pricemill's calculation: the point cost of every unit type of one OOB file, computed from its
// weapons, armour, mobility and class, kept as text in three grids (as the window shows them),
// written back into the file's Cost column, and run over a whole OOB set.
//
// No Qt here: the form shows the grids and forwards its buttons. Messages go through msgbox, the
// status text and the "let pending messages through" steps through the hooks below.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace pricing {

enum class Family : std::uint8_t { kQor = 0, kWw2 = 1 };

// A grid of texts, rows x columns, every cell empty at first.
class TextGrid {
 public:
  TextGrid(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const std::string& Cell(int row, int column) const;
  void Set(int row, int column, std::string text);
  void SetInt(int row, int column, long long value) { Set(row, column, std::to_string(value)); }

 private:
  int rows_;
  int columns_;
  std::vector<std::string> cells_;
};

// The class library's general float-to-text conversion: up to 15 significant digits, no trailing
// zeros ("1", "0.0944", "1.10000002384186").
std::string FloatText(double value);
// Text back to a number; 0 when the text is not a number.
double TextToDouble(const std::string& text);
// Text to a whole number; `fallback` when the text is not one.
int TextToInt(const std::string& text, int fallback);

// The family's class name of a class ID (256 entries per family).
const char* ClassName(Family family, int classId);
// The move kind of a class when the unit gives none (0 to 8).
int DefaultMoveKind(Family family, int classId);
bool IsInfantryClass(int classId);

// Columns of the cost grid (row u = unit u, row 0 the headers).
enum CostColumn {
  kCostId = 0,
  kCostName = 1,
  kCostBase = 2,
  kCostAmmo = 3,
  kCostCost = 4,
  kCostExtras = 5,
  kCostTotal = 6,
  kCostScaled = 7,
  kCostOldPoints = 8,
  kCostClass = 9,
  kCostNation = 10,
};
// Columns of the weapon values grid (row w = weapon w).
enum WeaponColumn {
  kWpnId = 0,
  kWpnName = 1,
  kWpnOnMapHe = 2,
  kWpnOffMapHe = 3,
  kWpnAp = 4,
  kWpnSabot = 5,
  kWpnHeat = 6,
  kWpnSpecial = 7,
  kWpnSCode = 8,
};

// The WW2 family's batch nations in order, ending with 999.
extern const int kWw2BatchNations[37];

class CostCalculator {
 public:
  CostCalculator();

  // --- State (the form reads it to show the grids). ---
  std::vector<std::uint8_t> image;  // the loaded file's bytes, at least a complete OOB
  std::filesystem::path loadedPath;
  std::filesystem::path loadedFolder;   // empty before the first load by hand
  std::filesystem::path programFolder;  // where the debug log goes; empty: no log file
  Family family = Family::kQor;
  bool debugText = false;
  bool fileMode = false;
  std::string multiplierText = "1.0";           // `EditMultiplier`
  std::string obFileNameText = "No OB Loaded";  // `EditOBFileName`
  std::string obInfoText;                       // `EditOBInfo`
  std::string statusText;
  TextGrid costs{1000, 11};  // `StringGridCosts`
  TextGrid wpns{256, 9};     // `StringGridWpns`
  TextGrid scales{256, 3};   // `StringGridScales`
  // Every debug line of the last run, when keepLog is set (the tests read them).
  bool keepLog = false;
  std::vector<std::string> logLines;

  // --- Hooks of the window. ---
  std::function<void()> processMessages;                       // let pending messages through
  std::function<void(int position, int count)> batchProgress;  // one nation of a batch done

  bool loaded() const { return !image.empty(); }

  // Reads the settings file (`DebugText`, `FileMode` of section Options; both false without it).
  void ReadSettings(const std::filesystem::path& iniFile);

  // Reads a whole OOB file. A missing or short file shows "Could not Load" and changes nothing.
  bool LoadOobImage(const std::filesystem::path& path);
  // "Load OB" after the open dialog: load, recognise the family by the file name, calculate.
  bool LoadChosenFile(const std::filesystem::path& chosen);
  void FillScaleRow(int classId);
  int GetClassScale(int classId) const;

  // The calculation run over the loaded image.
  void RunCostCalculation();
  // "Recalculate".
  void Recalculate();
  // "Find": the row of the next match after `currentRow` in the grid (wrapping once), or -1.
  int FindRow(bool weaponsPage, int currentRow, const std::string& text) const;

  // Weapon values of every weapon into `wpns`.
  void FillWeaponValues();

  // Cost components of unit u (the scale s is the unit's class scale).
  int CrewCost(int u, int s);
  int SizeCost(int u, int s);
  int CarryCapacityCost(int u, int s);
  int GroundMpCost(int u, int s);
  int SwimCost(int u, int s);
  int GroundEwValue(int u, int s);
  int RadioValue(int u, int s);
  int FireControlCost(int u, int s, bool antiAircraft);
  int RangeFinderCost(int u, int s);
  int StabiliserCost(int u, int s);
  int SurvivabilityCost(int u);
  int RateOfFireCost(int u);
  int SmokeDischargerCost(int u);
  int VisionCost(int u, int s);
  int AirEwValue(int u, int s);
  int AircraftArmourValue(int u, int s);
  int AirSpeedCost(int u, int s);
  int ArmourValue(int u, int s);
  int HeAmmoCost(int w, int n, bool offMap);
  int ApAmmoCost(int w, int n);
  int SabotAmmoCost(int w, int n);
  int HeatAmmoCost(int w, int n);
  int AmmoValue(int u, bool offMap);
  int AircraftAmmoValue(int u);
  int ComputeInfantryExtras(int u);

  // Class routines; each writes the Base cell and returns the unit's cost.
  int CalcMortar(int u);
  int CalcAAA(int u);
  int CalcOnMapArty(int u);
  int CalcStrikePlane(int u);
  int CalcTransportPlane(int u);
  int CalcOFFMapArty(int u);
  int Calcothers(int u);
  int CalcHelicopter(int u);
  int CalcSpotter(int u);
  int DoDemolition(int u);

  // The unit's points (both families), written to its row of the cost grid.
  int ComputeUnitPoints(int u);

  // "SAVE OOB" without the question: stores the points and replaces the loaded file.
  bool WriteOobImage();
  // "SAVE OOB" with the question and its messages.
  void SaveOobClick();
  // "Batch Calc" with the question; every nation of the family in turn.
  void BatchCalcClick();
  bool BatchCalcNation(int nation);

  // Unit and weapon columns of the image; 0 for slots outside the tables.
  int UnitByte(std::size_t column, int u, int width = 1, int index = 0) const;
  int WeaponByte(std::size_t column, int w, int width = 1, int index = 0) const;
  std::string UnitName(int u) const;
  std::string WeaponName(int w) const;
  bool IsUnitSlotEmpty(int u) const;
  bool IsWeaponSlotEmpty(int w) const;

  void WriteDebugLine(const std::string& text);

 private:
  int ComponentsLikeMortar(int u, int s);
  void SetStatus(const std::string& text);
  void Pump();
  const char* FamilyWord() const { return family == Family::kWw2 ? "WW2" : "Qor"; }

  std::ofstream log_;
  bool logOpen_ = false;
};

}  // namespace pricing
