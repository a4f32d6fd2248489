/*
 * Prices the units of an OOB file held in memory as a byte image. LoadChosenFile reads the image,
 * picks the family from the file name, resets the class scales and starts RunCostCalculation,
 * which first fills the weapon grid and then prices unit after unit from it. The grids are working
 * storage as well as display: ammunition costs, infantry extras and the saved points are read back
 * from their cells as text. Most cost parts are multiplied by the class scale, and
 * ComputeUnitPoints divides the total by it again, so the scale mainly sets how much the unscaled
 * parts weigh. WriteOobImage puts the points into the image and saves it, and the batch repeats
 * load, price and save for each nation.
 */
#include "calculators/cost_calculator.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "oob/oob_layout.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/profile/profile.hpp"

namespace pricing {

namespace L = oob_layout;

namespace {

constexpr const char* kCaption = "Pricemill";
// A file longer than this is not an OOB file.
constexpr std::size_t kMaxImage = 4u << 20;

bool In(int value, std::initializer_list<int> list) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
bool Between(int value, int from, int to) {
  return value >= from && value <= to;
}
// Drops the fraction towards zero: 7.9 gives 7 and -7.9 gives -7. The prices depend on where this
// happens, so joining two truncated steps into one can change a result.
int Trunc(double value) {
  return static_cast<int>(std::trunc(value));
}
std::string Str(long long value) {
  return std::to_string(value);
}
// ArmourValue treats both classes as forts in either family, whereas the 2/3 price in
// ComputeUnitPoints covers 254 only in the WW2 family.
bool IsFortClassWide(int c) {
  return c == 0 || c == 254;
}

// The accuracy classes of the weapon values.
bool IsAccuracyClass(int c) {
  return In(c, {12, 13, 16, 17, 20, 21, 27});
}

// Removes spaces only; tabs and other blanks stay.
std::string Trim(const std::string& text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed: tolower is undefined for negative values, which a plain
  // char can hold for letters outside ASCII.
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

// Changes only a to z and leaves other bytes as they are, so the result does not depend on the
// locale.
std::string UpperLetters(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return text;
}

}  // namespace

// --- Text grids and number texts ---

TextGrid::TextGrid(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

// Returns a reference, so the empty text for a cell outside the grid has to be static to outlive
// the call. A reference to a real cell shows whatever a later Set puts there.
const std::string& TextGrid::Cell(int row, int column) const {
  static const std::string kEmpty;
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return kEmpty;
  return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

// Cells outside the grid are ignored, so a loop that runs past the last row or column does no
// harm.
void TextGrid::Set(int row, int column, std::string text) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  cells_[static_cast<std::size_t>(row * columns_ + column)] = std::move(text);
}

// Up to 15 significant digits, without trailing zeros: 0.0816 stays "0.0816" and 3.0 becomes "3".
// Weapon values pass through this text on their way to the ammunition costs.
std::string FloatText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return buffer;
}

// The whole text must be a finite number; "12x", "inf" and an empty cell all give 0.
double TextToDouble(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return 0;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == nullptr || *end != '\0' || !std::isfinite(v)) return 0;
  return v;
}

// Accepts whole decimal numbers from -2147483647 to 2147483647. An empty text, trailing characters
// ("40.5") or a value outside that range give the fallback.
int TextToInt(const std::string& text, int fallback) {
  const std::string t = Trim(text);
  if (t.empty()) return fallback;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || v < -2147483647L || v > 2147483647L) return fallback;
  return static_cast<int>(v);
}

// --- The image ---

CostCalculator::CostCalculator() = default;

// Reads one byte of a unit's field: `width` is the field's size per unit and `index` the byte
// within it. A unit number, index or position outside its limits reads as 0, so the cost routines
// need no checks of their own, also before a file is loaded.
int CostCalculator::UnitByte(std::size_t column, int u, int width, int index) const {
  if (u < 0 || u > L::kMaxUnit || index < 0 || index >= width) return 0;
  const std::size_t at =
      L::Entry(column, u, static_cast<std::size_t>(width)) + static_cast<std::size_t>(index);
  return at < image.size() ? image[at] : 0;
}

// The same reading for weapons. The weapon number usually comes straight from a unit's slot, so
// the limit check here is what keeps odd file contents from reading outside the weapon table.
int CostCalculator::WeaponByte(std::size_t column, int w, int width, int index) const {
  if (w < 0 || w > L::kMaxWeapon || index < 0 || index >= width) return 0;
  const std::size_t at =
      L::Entry(column, w, static_cast<std::size_t>(width)) + static_cast<std::size_t>(index);
  return at < image.size() ? image[at] : 0;
}

namespace {
// Ends at the first zero byte, at the field's end or at the image's end, so a name that fills its
// field needs no terminator.
std::string NameAt(const std::vector<std::uint8_t>& image, std::size_t at) {
  std::string name;
  for (std::size_t i = 0; i < L::kNameSize && at + i < image.size(); ++i) {
    if (image[at + i] == 0) break;
    name.push_back(static_cast<char>(image[at + i]));
  }
  return name;
}
}  // namespace

std::string CostCalculator::UnitName(int u) const {
  if (u < 0 || u > L::kMaxUnit) return {};
  return NameAt(image, L::Entry(L::kUnitName, u, L::kNameSize));
}

std::string CostCalculator::WeaponName(int w) const {
  if (w < 0 || w > L::kMaxWeapon) return {};
  return NameAt(image, L::Entry(L::kWeaponName, w, L::kNameSize));
}

// The name alone decides: a slot with an empty or all-space name counts as unused, whatever its
// other fields hold.
bool CostCalculator::IsUnitSlotEmpty(int u) const {
  return Trim(UnitName(u)).empty();
}

bool CostCalculator::IsWeaponSlotEmpty(int w) const {
  return Trim(WeaponName(w)).empty();
}

// --- Program, files and grids ---

void CostCalculator::ReadSettings(const std::filesystem::path& iniFile) {
  debugText = profile::GetProfileInt(iniFile, "Options", "DebugText", 0) != 0;
  fileMode = profile::GetProfileInt(iniFile, "Options", "FileMode", 0) != 0;
}

void CostCalculator::SetStatus(const std::string& text) {
  statusText = text;
}

void CostCalculator::Pump() {
  if (processMessages) processMessages();
}

void CostCalculator::WriteDebugLine(const std::string& text) {
  // There are two separate outputs: the lines kept in memory follow keepLog, the file follows
  // debugText and is open only during RunCostCalculation.
  if (keepLog) logLines.push_back(text);
  if (debugText && logOpen_) log_ << text << '\n';
}

bool CostCalculator::LoadOobImage(const std::filesystem::path& path) {
  // Names match without regard to case ("Obat010.obf" finds obat010.obf).
  const std::filesystem::path resolved =
      files::ResolveIn(path.parent_path(), path.filename().string());
  files::ReadResult read = files::ReadWholeFile(resolved, kMaxImage);
  // A shorter file is refused here, and the writing of the costs relies on that. Nothing is
  // replaced until the checks have passed, so after a failed load the earlier image and path are
  // still in place.
  if (!read.ok() || read.bytes.size() < L::kFileSize) {
    msgbox::Show(msgbox::Kind::kError, kCaption, "Could not Load");
    return false;
  }
  image = std::move(read.bytes);
  loadedPath = resolved;
  std::string title;
  for (std::size_t i = 0; i < L::kTitleSize && image[i] != 0; ++i) {
    title.push_back(static_cast<char>(image[i]));
  }
  obInfoText = title;
  SetStatus("Debug File is VTBDebug.txt");
  return true;
}

bool CostCalculator::LoadChosenFile(const std::filesystem::path& chosen) {
  // The name is lowered first so that "Vtob010.obf" is recognised too. The family has to be set
  // before the scale rows and the calculation, since class names, class lists and many formulas
  // depend on it.
  const std::string name = Lower(chosen.filename().string());
  if (!LoadOobImage(chosen)) return false;
  loadedFolder = chosen.parent_path();
  // The family follows the file's own name, never the folders above it.
  family = name.find("vtob") != std::string::npos ? Family::kWw2 : Family::kQor;
  SetStatus(std::string(FamilyWord()) + " OOB " + name + " loaded");
  obFileNameText = std::string(FamilyWord()) + " OOB " + name;
  for (int c = 0; c < 256; ++c) FillScaleRow(c);
  RunCostCalculation();
  return true;
}

void CostCalculator::FillScaleRow(int classId) {
  scales.SetInt(classId, 0, classId);
  scales.Set(classId, 1, ClassName(family, classId));
  // Each class starts at 40, so one point of the final price equals 40 units of cost. Loading a
  // file or a batch step sets this again.
  scales.Set(classId, 2, "40");
}

int CostCalculator::GetClassScale(int classId) const {
  return TextToInt(scales.Cell(classId, 2), 0);
}

// The weapon grid must be filled before the first unit, because AmmoValue and
// ComputeInfantryExtras read it. The debug file is emptied at each run, so after a batch it
// describes the last nation calculated. Row 0 carries the headings and unit u stands in row u; the
// headings are written after the clearing, which would wipe them otherwise.
void CostCalculator::RunCostCalculation() {
  logLines.clear();
  logOpen_ = false;
  if (debugText && !programFolder.empty()) {
    log_.open(programFolder / "VTBDebug.txt", std::ios::binary | std::ios::trunc);
    logOpen_ = log_.is_open();
  }
  WriteDebugLine("== Start Run ==");
  FillWeaponValues();
  for (int r = 0; r < 1000; ++r) {
    for (int c = 0; c <= 9; ++c) costs.Set(r, c, "");
  }
  static const char* const kHeaders[11] = {
      "ID",    "Name",           "Base",           "Ammo",  "Cost",  "Extras",
      "Total", "*Scaled Value*", "Old OOB Points", "Class", "Nation"};
  for (int c = 0; c < 11; ++c) costs.Set(0, c, kHeaders[c]);
  for (int u = 1; u <= L::kMaxUnit; ++u) {
    costs.SetInt(u, kCostId, u);
    costs.Set(u, kCostName, UnitName(u));
    if (IsUnitSlotEmpty(u)) {
      // An unused slot is not priced; its base and old points show 0, and WriteOobImage stores 0
      // for it.
      costs.Set(u, kCostBase, "0");
      costs.Set(u, kCostName, "UNUSED");
      costs.Set(u, kCostOldPoints, "0");
      costs.Set(u, kCostClass, "");
      costs.Set(u, kCostNation, "");
    } else {
      ComputeUnitPoints(u);
    }
  }
  WriteDebugLine("== End Run ==");
  if (logOpen_) log_.close();
  logOpen_ = false;
}

void CostCalculator::Recalculate() {
  if (!loaded()) return;
  RunCostCalculation();
  SetStatus("Points Recalculated");
}

// Looks for the text anywhere in the name column, ignoring the case of a to z. It starts below the
// current row and wraps round to row 1: from row 5 it tries 6 to the end, then 1 to 4. The current
// row itself is not tried, so repeated calls step through the matches; -1 means no other row
// matches.
int CostCalculator::FindRow(bool weaponsPage, int currentRow, const std::string& text) const {
  const std::string search = UpperLetters(text);
  if (search.empty()) return -1;
  const TextGrid& grid = weaponsPage ? wpns : costs;
  auto matches = [&](int row) {
    return UpperLetters(grid.Cell(row, 1)).find(search) != std::string::npos;
  };
  for (int r = currentRow + 1; r < grid.rows(); ++r) {
    if (matches(r)) return r;
  }
  for (int r = 1; r < currentRow; ++r) {
    if (matches(r)) return r;
  }
  return -1;
}

// --- Weapon values ---

void CostCalculator::FillWeaponValues() {
  // Clearing takes the headings with it, so they are written afterwards. The code column starts at
  // "0", which ComputeInfantryExtras reads as no special weapon.
  for (int r = 0; r < 250; ++r) {
    for (int c = 0; c <= 7; ++c) wpns.Set(r, c, "");
    wpns.Set(r, kWpnSCode, "0");
  }
  static const char* const kHeaders[9] = {"ID",         "Name",     "On map HE",
                                          "Off map HE", "AP Value", "Sabot Value",
                                          "HEAT Value", "Special",  "SCode"};
  for (int c = 0; c < 9; ++c) wpns.Set(0, c, kHeaders[c]);
  const bool ww2 = family == Family::kWw2;
  for (int w = 1; w <= L::kMaxWeapon; ++w) {
    if (IsWeaponSlotEmpty(w)) {
      // Zeros rather than blanks; a unit that still names this weapon then gets a value of 0 from
      // these cells.
      for (int c = kWpnOnMapHe; c <= kWpnHeat; ++c) wpns.Set(w, c, "0");
      wpns.Set(w, kWpnSpecial, "");
      wpns.Set(w, kWpnSCode, "0");
      continue;
    }
    const std::string name = WeaponName(w);
    const int C = WeaponByte(L::kWeaponClass, w);
    const int warhead = WeaponByte(L::kWarheadSize, w);
    const int hePen = WeaponByte(L::kWeaponPen, w, 2, 0);
    const int apPen = WeaponByte(L::kWeaponPen, w, 2, 1);
    const int heKill = WeaponByte(L::kWeaponKill, w, 2, 0);
    const int A = WeaponByte(L::kWeaponAccuracy, w);
    const int range = WeaponByte(L::kWeaponRange, w);
    const int S = WeaponByte(L::kSabotRange, w);
    const int sabotPen = WeaponByte(L::kSabotPen, w);
    const int heatPen = WeaponByte(L::kHeatPen, w);
    // The weight of one shot per hex of range. A weapon with HE penetration 2, HE kill 5 and
    // warhead 1 gives 2 + 15 + 2 - 2 = 17.
    const int K = hePen + 3 * heKill + 2 * warhead - 2;
    // For these classes each step of accuracy adds 500 to the HE, AP and sabot sums and 2000 to
    // the HEAT sum, before the sums are scaled down.
    const bool M = IsAccuracyClass(C);
    wpns.SetInt(w, kWpnId, w);
    wpns.Set(w, kWpnName, name);
    WriteDebugLine("weapon " + Str(w) + " -> " + name);
    WriteDebugLine("accuracy= " + Str(A));
    WriteDebugLine("hepen= " + Str(hePen));
    WriteDebugLine("APpen= " + Str(apPen));
    WriteDebugLine("warhead= " + Str(warhead));
    WriteDebugLine("hekill = " + Str(heKill));

    // Steps 2 to 4 of both HE values on the range R; classes 20 and 25 only on the map.
    auto heValue = [&](int R, bool onMap) {
      // The HE kill is at least 1 whenever this runs, so K is at least 1 too and the lower limit
      // of 1 matters only at range 0. With K = 17 and R = 12 the sum is 204 and the value 0.0816.
      double x = static_cast<double>(K * R);
      if (x < 1) x = 1;
      if (M) x += A * 500;
      // Class 12 is also an accuracy class, so these sums come on top of the A * 500 above: each
      // accuracy step adds 1500 in all.
      if (C == 12) {
        x += R * 1000;
        x += A * 1000;
        x += heKill * 1500;
        x += hePen * 2000;
      }
      if (C == 8 || C == 9 || C == 18) x *= 6;
      if (C == 14) x *= 6;
      if (C == 15) x *= 7;
      if (onMap && (C == 20 || C == 25)) x *= 500;
      return x * 0.0004;
    };

    double onMap = 0;
    if (heKill != 0) {
      int R = range;
      // On the map the range counts up to 150, except for class 12, and is then stretched by a
      // quarter: 10 becomes 12, 200 becomes 150 and then 187. A class 11 weapon of range 1 is
      // priced as range 16, which gives 20.
      if (R > 150 && C != 12) R = 150;
      if (C == 11 && R == 1) R = 16;
      R = Trunc(R * 1.25);
      onMap = heValue(R, true);
    }
    wpns.Set(w, kWpnOnMapHe, FloatText(onMap));

    int R = range;
    double offMap = 0;
    if (heKill != 0) {
      // Each hex beyond 199 counts twice: 205 becomes 211. R is changed in place and only for
      // weapons with HE kill, and the HEAT and AP values below go on with the changed R.
      if (R > 199) R = R + (R - 199);
      offMap = heValue(R, false);
    }
    wpns.Set(w, kWpnOffMapHe, FloatText(offMap));

    int h = 0;
    if (heatPen != 0) {
      // Whole-number arithmetic throughout. Accuracy 10, HEAT penetration 40, range 20 and warhead
      // 4 give 50 + 4000 + 8 = 4058; a plain class ends at 4058 / 1500 = 2, class 22 at (6087 +
      // 3000) / 1500 = 6. A weapon with any HEAT penetration is worth at least 1.
      h = A * 5 + heatPen * R * 5 + warhead * 2;
      if (M) h += A * 2000;
      switch (C) {
        case 20:
          h = Trunc(h * 1.5);
          break;
        case 21:
          h = Trunc(h * 1.25);
          break;
        case 22:
          h = Trunc(h * 1.5) + 3000;
          break;
        case 23:
          h = Trunc(h * 3.5) + 6000;
          break;
        case 24:
          h = Trunc(h * 4.5) + 6000;
          break;
        case 27:
          h = Trunc(h * 3.5);
          break;
        default:
          break;
      }
      h /= 1500;
      if (h < 1) h = 1;
    }
    wpns.Set(w, kWpnHeat, FloatText(h));

    double ap = 0;
    // An AP penetration of 222 is a marker and not a strength: the AP rounds are priced by the
    // HEAT value, so that value must be worked out first.
    if (apPen == 222) {
      ap = h;
      WriteDebugLine("222 Kludge - use HEAT value for AP value");
    } else if (apPen != 0) {
      const int P = apPen;
      double x = A * 5 + P * R * 5 + warhead * 2;
      // Every hex of R beyond 199 adds 1500, which is one full point of value after the division
      // by 1500. At R = 211 that makes 12 points.
      if (R > 199) {
        x += (R - 199) * 1500;
        WriteDebugLine("add for off map AP - " + Str((R - 199) * 1500));
      }
      if (ww2) {
        // The WW2 family pays more for long range, and again for strong penetration at long range.
        // With P = 10 and R = 60 the two lines add 30 * 10 * 10 = 3000 and 10 * 3 * 20 = 600.
        if (R > 30) x += (R - 30) * P * 10;
        if (P > 7 && R > 50) x += (R - 50) * (P - 7) * 20;
      }
      if (M) x += A * 500;
      if (C == 14) x *= 6;
      if (C == 15) x *= 7;
      ap = x * (1.0 / 1500);
    }
    wpns.Set(w, kWpnAp, FloatText(ap));

    double sabot = 0;
    if (sabotPen != 0) {
      const int Q = sabotPen;
      // The sabot's own range S replaces R in the basic sum.
      double x = A * 5 + Q * S * 5 + warhead * 2;
      if (M) x += A * 500;
      if (ww2) {
        if (S > 29) x += (S - 30) * Q * 10;
        if (Q > 10 && R > 40) x += (R - 40) * (Q - 10) * 20;
      }
      sabot = x * (1.0 / 1500);
    }
    wpns.Set(w, kWpnSabot, FloatText(sabot));

    // A later call overwrites an earlier one, so the tests below go from the general to the
    // stronger kind and the last match stands. ComputeInfantryExtras chooses its extra by the
    // code; the text is for the grid and the log.
    auto special = [&](const char* text, int code) {
      wpns.Set(w, kWpnSpecial, text);
      wpns.SetInt(w, kWpnSCode, code);
    };
    if (C == 2) {
      const int R2 = std::min(range, 199);
      if (R2 >= 10 && warhead == 1 && heKill > 3) {
        WriteDebugLine("is an LMG");
        special("LMG", 1);
        if (heKill > 9 || R2 > 15 || A > 10) special("LMG2", 2);
      }
      // Anti-tank weapons rise in steps: range 3 with HEAT penetration 10 stays type 1, range 4
      // with 10 is type 2, range 6 with 21 is type 3. A penetration of 40 or more is type 3 at any
      // range. This cannot meet the LMG test above, which requires a warhead of exactly 1.
      if (warhead >= 3 && heatPen >= 10) {
        WriteDebugLine("is an AT weapon");
        special("INFATW1", 3);
        if (R2 > 3 || heatPen > 19) {
          WriteDebugLine("is an AT weapon type 2");
          special("INFATW2", 4);
          if ((R2 > 5 && heatPen > 20) || heatPen >= 40) {
            WriteDebugLine("is an AT weapon type 3");
            special("INFATW3", 5);
          }
        }
      }
    } else if (C == 8) {
      WriteDebugLine("is a flame weapon");
      special("FLAME", 9);
    } else if (C == 22) {
      WriteDebugLine("is a Dual-Charge AT weapon");
      special("DC-RPG", 10);
    } else if (C == 23) {
      WriteDebugLine("is a Top-Attack AT weapon");
      special("TA-RPG", 11);
    } else if (C == 24) {
      WriteDebugLine("is a Top-Attack inertial AT weapon");
      special("NLAW-RPG", 12);
    } else if (C == 1) {
      if (A >= 20 && range >= 13) {
        WriteDebugLine("is a sniper rifle");
        special("SNIPR", 91);
        // A longer range than 19 or any AP penetration lifts the rifle to the second kind, which
        // costs a squad twice as much extra.
        if (range > 19 || apPen != 0) special("SNIPR2", 92);
      }
    } else if (C == 20 || C == 25) {
      WriteDebugLine("is explosives");
      special("EXPLOSIVES", 99);
    }
  }
}

// --- Cost components ---

int CostCalculator::CrewCost(int u, int s) {
  const int v = s * UnitByte(L::kUnitCrew, u);
  WriteDebugLine("Crew cost = " + Str(v));
  return v;
}

int CostCalculator::SizeCost(int u, int s) {
  int v = 0;
  // Only size 0 costs anything. Move kind 7 pays 10 times the scale, otherwise a crew below 4 pays
  // 2 times and a larger one 4 times.
  if (UnitByte(L::kUnitSize, u) == 0) {
    const int C = UnitByte(L::kUnitClass, u);
    const int k = DefaultMoveKind(family, C) == 7 ? 10 : (UnitByte(L::kUnitCrew, u) < 4 ? 2 : 4);
    v = s * k;
  }
  WriteDebugLine("Size cost = " + Str(v));
  return v;
}

int CostCalculator::CarryCapacityCost(int u, int s) {
  const int C = UnitByte(L::kUnitClass, u);
  const int lift = UnitByte(L::kUnitLiftCap, u);
  const bool big = In(C, {47, 60, 61, 255});
  // The byte is read in three ranges, and the two upper ones have an offset taken off. A lift of
  // 105 counts as 7, or 10 for the big carriers; 210 counts as 16, or 22. The product is formed
  // before the division by 3, so scale 40 with 7 gives 93.
  int r = lift;
  if (lift > 200) {
    r = lift - (big ? 188 : 194);
  } else if (lift >= 100) {
    r = lift - (big ? 95 : 98);
  }
  const int v = s * r / 3;
  WriteDebugLine("carry capacity cost = " + Str(v));
  return v;
}

int CostCalculator::GroundMpCost(int u, int s) {
  const int speed = UnitByte(L::kUnitSpeed, u);
  int r = 0;
  int k = 0;
  if (speed == 0) {
    // A unit that cannot move gets a reduction: at scale 40 this is -100.
    r = -5;
  } else {
    const int moveClass = UnitByte(L::kUnitMoveClass, u);
    // The stored move class is one higher than the move kind; 0 means that the unit's class
    // decides. Kinds without a branch below cost nothing. Speed 20 of kind 1 gives 20 / 5 = 4, and
    // 80 at scale 40.
    k = moveClass != 0 ? moveClass - 1 : DefaultMoveKind(family, UnitByte(L::kUnitClass, u));
    if (k == 0 || k == 3 || k == 6) {
      r = speed / 3;
    } else if (k == 1) {
      r = speed / 5;
    } else if (k == 2) {
      r = speed / 4;
    }
  }
  const int v = s * r / 2;
  WriteDebugLine("Move Class = " + Str(k));
  WriteDebugLine("Ground Unit MP cost = " + Str(v));
  return v;
}

int CostCalculator::SwimCost(int u, int s) {
  return s * UnitByte(L::kUnitSwimSpeed, u);
}

int CostCalculator::GroundEwValue(int u, int s) {
  // The WW2 family returns before any log line, so its log has no entry for this part.
  if (family == Family::kWw2) return 0;
  const int e = UnitByte(L::kUnitEw, u);
  const int C = UnitByte(L::kUnitClass, u);
  int n = 0;
  switch (e) {
    case 0:
      break;
    case 1:
      n = 6;
      WriteDebugLine("ARENA - 1 Shot");
      break;
    case 2:
      n = 12;
      WriteDebugLine("ARENA - 2 Shots");
      break;
    case 3:
      n = 5;
      WriteDebugLine("VIRSS - 1 Shot");
      break;
    case 4:
      n = 10;
      WriteDebugLine("VIRSS - 2 Shots");
      break;
    case 15:
      n = 15;
      if (In(C, {57, 63, 229, 243})) WriteDebugLine("GPS artillery");
      break;
    // Values outside the known ones are logged and cost nothing.
    default:
      WriteDebugLine("Spurious EW value of " + Str(e));
      break;
  }
  const int v = s * n;
  WriteDebugLine("non - AAA Electronic Warfare value = " + Str(v));
  return v;
}

int CostCalculator::RadioValue(int u, int s) {
  const int radio = UnitByte(L::kUnitRadio, u);
  // Radio 35 falls in the band worth 2. WW2 units with a radio of 10 or more get one step extra,
  // so there the same radio is worth 3.
  int r = radio < 10 ? 0 : radio < 30 ? 1 : radio < 50 ? 2 : radio < 70 ? 3 : 4;
  if (family == Family::kWw2 && radio > 9) ++r;
  const int v = s * r;
  WriteDebugLine("Radio value = " + Str(v));
  return v;
}

int CostCalculator::FireControlCost(int u, int s, bool antiAircraft) {
  const int f = UnitByte(L::kUnitFireControl, u);
  int x = 0;
  // Values above 99 count in full only when the caller prices an anti-aircraft unit; elsewhere
  // they are held at 99. For 120 the first way gives 26 + 15 = 41 and the second 103. The family
  // factor follows, making 27 and 68 outside WW2, and infantry pays half of that.
  if (antiAircraft && f > 99) {
    WriteDebugLine("AAA radar type unit ");
    x = Trunc((f - 99) * 1.25) + 15;
  } else {
    x = Trunc(std::min(f, 99) * 1.05);
  }
  if (family == Family::kWw2) {
    if (x > 0) x = Trunc(x * 1.5) + 2;
  } else {
    x = Trunc(x * 0.666);
  }
  if (IsInfantryClass(UnitByte(L::kUnitClass, u))) x = Trunc(x * 0.5);
  const int v = x * s;
  WriteDebugLine("FC cost = " + Str(v));
  return v;
}

int CostCalculator::RangeFinderCost(int u, int s) {
  const int rf = UnitByte(L::kUnitRangeFinder, u);
  // Outside WW2 a range finder of 17 gives 25, while 18 gives 27 + 5 = 32. Infantry pays three
  // quarters, 24 for the latter.
  int r = Trunc(rf * (family == Family::kWw2 ? 2.05 : 1.5));
  if (rf > 17) r += 5;
  if (IsInfantryClass(UnitByte(L::kUnitClass, u))) r = Trunc(r * 0.75);
  const int v = s * r;
  WriteDebugLine("RF cost = " + Str(v));
  return v;
}

int CostCalculator::StabiliserCost(int u, int s) {
  const int v = s * UnitByte(L::kUnitStabiliser, u) * 4;
  WriteDebugLine("Stabiliser cost = " + Str(v));
  return v;
}

int CostCalculator::SurvivabilityCost(int u) {
  // Not multiplied by the scale, unlike the crew or size parts: after the division in
  // ComputeUnitPoints it is worth only a small part of a point per step. Rate of fire and smoke
  // dischargers work the same way.
  const int v = UnitByte(L::kUnitSurvivability, u) * 2;
  WriteDebugLine("Survivability cost = " + Str(v));
  return v;
}

int CostCalculator::RateOfFireCost(int u) {
  const int v = UnitByte(L::kUnitRateOfFire, u);
  WriteDebugLine("Rate of Fire cost = " + Str(v));
  return v;
}

int CostCalculator::SmokeDischargerCost(int u) {
  const int v = UnitByte(L::kUnitSmokeDischargers, u);
  WriteDebugLine("Smoke Discharger cost = " + Str(v));
  return v;
}

int CostCalculator::VisionCost(int u, int s) {
  const int vision = UnitByte(L::kUnitVision, u);
  // From 40 upwards a fixed 40 is added: vision 39 gives 14, vision 40 gives 54. WW2 multiplies by
  // 3 in place of the scale, so 54 adds 162, about 4 points at scale 40, where the other family
  // pays 54 points.
  int r = vision == 0 ? 0 : (vision + 4) / 3;
  if (vision >= 40) {
    r += 40;
    WriteDebugLine("Thermal or Radar Vision");
  }
  const int v = family == Family::kWw2 ? 3 * r : s * r;
  WriteDebugLine("Vision cost = " + Str(v));
  return v;
}

int CostCalculator::AirEwValue(int u, int s) {
  const int v = s * UnitByte(L::kUnitEw, u) * 10;
  WriteDebugLine("Air or AAA Electronic Warfare value = " + Str(v));
  return v;
}

int CostCalculator::AircraftArmourValue(int u, int s) {
  // Aircraft use the first two bytes of the armour field as hull and protection, not as the
  // facings ArmourValue reads there.
  const int H = UnitByte(L::kUnitArmour, u, 14, 0);
  const int P = UnitByte(L::kUnitArmour, u, 14, 1);
  const int v = H * s * 5 + P * s * 15;
  WriteDebugLine("Aircraft hull value is " + Str(H));
  WriteDebugLine("Aircraft protection value is " + Str(P));
  WriteDebugLine("Aircraft armour value is " + Str(v));
  return v;
}

int CostCalculator::AirSpeedCost(int u, int s) {
  const int speed = UnitByte(L::kUnitSpeed, u);
  // The step at speed 9 doubles the scaled part: at scale 40, speed 8 costs 400 + 160 = 560 and
  // speed 9 costs 800 + 180 = 980.
  return s * (speed < 9 ? 10 : 20) + speed * 20;
}

int CostCalculator::ArmourValue(int u, int s) {
  const int C = UnitByte(L::kUnitClass, u);
  const bool ww2 = family == Family::kWw2;
  const bool fort = IsFortClassWide(C);
  int t[7];
  int h[7];
  int e[7];
  int v[7];
  // The armour field holds two sets of seven values, and the better of the two counts for each
  // facing.
  for (int i = 0; i < 7; ++i) {
    t[i] = UnitByte(L::kUnitArmour, u, 14, i);
    h[i] = UnitByte(L::kUnitArmour, u, 14, 7 + i);
    e[i] = UnitByte(L::kUnitEra, u, 7, i);
    v[i] = std::max(t[i], h[i]);
  }
  if (ww2) {
    for (int i = 0; i < 7; ++i) {
      // The limit of 40 for classes 36 and 37 has to come before the WW2 increases, which would
      // otherwise work on the larger number.
      if (i == 0 && h[0] > 40 && v[0] > 40 && (C == 36 || C == 37)) v[0] = 40;
      if (fort) continue;
      // Facings 1 and 4 count their excess over 5 three times, and the result then goes through
      // the bands below. A value of 9 becomes 9 + 8 = 17, then 32, and 33 when the first set alone
      // is above 5.
      if ((i == 1 || i == 4) && v[i] > 5) v[i] = v[i] + 2 * (v[i] - 5);
      if (v[i] >= 28) {
        v[i] = Trunc(v[i] * 2.75);
      } else if (v[i] >= 12) {
        v[i] = Trunc(v[i] * 1.9);
      } else if (v[i] >= 4) {
        v[i] = Trunc(v[i] * 1.33);
      }
      if (t[i] > 5) v[i] += 1;
    }
  }
  int b = v[0];
  // Facing 1 weighs one and a half times. A fort leaves it out and pays half of the remaining sum.
  if (!fort) b = Trunc(b + v[1] * 1.5);
  for (int i = 2; i < 7; ++i) b += v[i];
  if (fort) b /= 2;
  b *= s;
  WriteDebugLine("Basic Armour value = " + Str(b));
  int E = 0;
  bool advanced = false;
  if (!ww2) {
    for (int i = 0; i < 7; ++i) {
      if (e[i] < 1) continue;
      // Up to 10 the value counts as it is, since the factor 1.01 is lost in the truncation. Above
      // 10 only the part over 10 counts, at 1.75: 15 gives 8.
      if (e[i] <= 10) {
        E += Trunc(e[i] * 1.01);
      } else {
        E += Trunc((e[i] - 10) * 1.75);
        advanced = true;
      }
    }
    E *= s;
  }
  if (b > 0) {
    if (ww2 && !fort) {
      b /= 3;
    } else {
      b /= 4;
    }
  }
  if (E > 0) {
    if (advanced) WriteDebugLine("Unit has Advanced ERA");
    WriteDebugLine("ERA armour value = " + Str(E));
    b += E / 2 + 1;
  }
  // Entry 6 of the first set decides the closing step: without it the unit adds 2 scales and keeps
  // two thirds, with it the unit adds 6 scales. An entirely unarmoured unit therefore still costs
  // 53 at scale 40.
  if (t[6] == 0) {
    b += 2 * s;
    b = Trunc(b * 0.666);
  } else {
    b += 6 * s;
  }
  return std::max(b, 0);
}

namespace {
int RoundsCost(double value, int n) {
  return static_cast<int>(std::ceil(std::max(value * n, 1.0)));
}
}  // namespace

// Reads the value from the weapon grid, so FillWeaponValues must have run for the loaded image. No
// weapon or no rounds costs 0; the callers may still raise that to their own minimum.
int CostCalculator::HeAmmoCost(int w, int n, bool offMap) {
  if (w == 0 || n == 0) return 0;
  const int v = RoundsCost(TextToDouble(wpns.Cell(w, offMap ? kWpnOffMapHe : kWpnOnMapHe)), n);
  WriteDebugLine(offMap ? "offmap" : "onmap");
  WriteDebugLine(std::string(offMap ? "Off map unit HE cost for " : "ON map unit HE cost for ") +
                 Str(n) + " shots = " + Str(v));
  return v;
}

int CostCalculator::ApAmmoCost(int w, int n) {
  if (w == 0 || n == 0) return 0;
  const int v = RoundsCost(TextToDouble(wpns.Cell(w, kWpnAp)), n);
  WriteDebugLine("AP shell cost for " + Str(n) + " shots = " + Str(v));
  return v;
}

int CostCalculator::SabotAmmoCost(int w, int n) {
  if (w == 0 || n == 0) return 0;
  const int v = RoundsCost(TextToDouble(wpns.Cell(w, kWpnSabot)), n);
  WriteDebugLine("SABOT shell cost for " + Str(n) + " shots = " + Str(v));
  return v;
}

int CostCalculator::HeatAmmoCost(int w, int n) {
  if (w == 0 || n == 0) return 0;
  return RoundsCost(TextToDouble(wpns.Cell(w, kWpnHeat)), n);
}

int CostCalculator::AmmoValue(int u, bool offMap) {
  const int C = UnitByte(L::kUnitClass, u);
  const int s = GetClassScale(C);
  // The least any kind of ammunition costs in a slot is a third of the scale. One cheap kind at
  // scale 40 costs 13, which the factor below turns into 39 and the final minimum into 40, just
  // one point.
  const int f = s / 3;
  int a = 0;
  for (int j = 0; j < 4; ++j) {
    const int w = UnitByte(L::kUnitWeapons, u, 4, j);
    WriteDebugLine("Weapon " + Str(j) + " - " + WeaponName(w));
    const int wc = WeaponByte(L::kWeaponClass, w);
    // Flame and napalm weapons pay this for being carried, whatever their rounds. It is tripled
    // with the rest at the end, so at scale 40 class 8 adds 240, or 6 points.
    if (wc == 8) {
      a += 2 * s;
      WriteDebugLine("Add " + Str(2 * s) + " for infantry flamethrower");
    } else if (wc == 9) {
      a += 6 * s;
      WriteDebugLine("Add " + Str(6 * s) + " for vehicle flamethrower");
    } else if (wc == 18) {
      a += 6 * s;
      WriteDebugLine("Add " + Str(6 * s) + " for using napalm weapon");
    }
    const int he = UnitByte(L::kUnitRounds, u, 8, 2 * j);
    // Each slot has a pair of round counts, HE at the even place and AP at the odd one.
    const int ap = UnitByte(L::kUnitRounds, u, 8, 2 * j + 1);
    if (he > 0) a += std::max(HeAmmoCost(w, he, offMap), f);
    if (ap > 0) {
      int c = std::max(ApAmmoCost(w, ap), f);
      if (family == Family::kQor &&
          (In(C, {5, 9, 10, 21, 38, 130, 133, 137, 139, 184, 196, 252, 255}) ||
           Between(C, 152, 156) || Between(C, 200, 202))) {
        c = Trunc(c * 1.75);
      }
      a += c;
    }
    // Sabot and HEAT rounds are stored once per unit and are priced with the weapon of the first
    // slot.
    if (j == 0) {
      const int sabot = UnitByte(L::kUnitSabotRounds, u);
      const int heat = UnitByte(L::kUnitHeatRounds, u);
      if (sabot > 0) a += std::max(SabotAmmoCost(w, sabot), f);
      if (heat > 0) a += std::max(HeatAmmoCost(w, heat), f);
    }
  }
  a *= 3;
  if (a > 0) {
    a = std::max(a, s);
    WriteDebugLine("min cost of arming");
  }
  WriteDebugLine("value of weapons Ammo = " + Str(a));
  // The grid keeps the value before the callers apply factors of their own, such as the
  // helicopter's 1.25.
  costs.SetInt(u, kCostAmmo, a);
  return a;
}

int CostCalculator::AircraftAmmoValue(int u) {
  const int s = GetClassScale(UnitByte(L::kUnitClass, u));
  int total = 0;
  for (int j = 0; j < 4; ++j) {
    const int w = UnitByte(L::kUnitWeapons, u, 4, j);
    const int n = UnitByte(L::kUnitRounds, u, 8, 2 * j);
    const int m = UnitByte(L::kUnitRounds, u, 8, 2 * j + 1);
    WriteDebugLine("Weapon " + Str(j) + " - " + WeaponName(w));
    // For aircraft the second round count is a multiplier on the HE cost and not a separate
    // ammunition: a cost of 8 with a count of 2 gives 10.
    int c = HeAmmoCost(w, n, false);
    if (m > 0) {
      c = Trunc(m * c * 0.666);
      WriteDebugLine("Weapon cannons multiplier applied = " + Str(m));
    }
    if (WeaponByte(L::kWeaponClass, w) == 14) c *= 12;
    total += c;
  }
  // Aircraft loads weigh 33 times, against 3 times for the ammunition in AmmoValue, and have no
  // minimum per slot.
  total *= 33;
  if (total > 0) {
    total = std::max(total, s);
    WriteDebugLine("min cost of arming");
  }
  WriteDebugLine("value of weapons Ammo = " + Str(total));
  costs.SetInt(u, kCostAmmo, total);
  return total;
}

int CostCalculator::ComputeInfantryExtras(int u) {
  const int C = UnitByte(L::kUnitClass, u);
  if (!IsInfantryClass(C)) return 0;
  const int s = GetClassScale(C);
  WriteDebugLine("Check infantry unit for weapon slot usage, LMG and At weapons");
  float sum = 0;
  const int size = UnitByte(L::kUnitSize, u);
  for (int j = 0; j < 4; ++j) {
    const int w = UnitByte(L::kUnitWeapons, u, 4, j);
    if (w == 0) continue;
    // Each used slot costs a quarter of the scale, but the fourth slot of a size 0 unit costs 2.25
    // scales: 10 and 90 at scale 40. This is due before the special code is looked at, so ordinary
    // weapons pay it too.
    sum += static_cast<float>(s * ((size == 0 && j == 3) ? 2.25 : 0.25));
    WriteDebugLine("weapon slot " + Str(j) + " used, add some points ");
    const int code = TextToInt(wpns.Cell(w, kWpnSCode), 0);
    if (code <= 0) continue;
    WriteDebugLine(" ** weapon " + wpns.Cell(w, kWpnName) + " is a " + wpns.Cell(w, kWpnSpecial));
    // The rounds matter only for the anti-tank codes and are set to 0 for the others below. HEAT
    // rounds belong to the first slot, as in AmmoValue.
    int t = UnitByte(L::kUnitRounds, u, 8, 2 * j + 1);
    if (j == 0) t += UnitByte(L::kUnitHeatRounds, u);
    int d = 0;
    bool antiTank = false;
    switch (code) {
      case 1:
        d = Trunc(s * 1.0);
        break;
      case 2:
        d = Trunc(s * 2.5);
        break;
      case 3:
        d = Trunc(s * 1.0);
        antiTank = true;
        break;
      case 4:
        d = Trunc(s * 2.0);
        antiTank = true;
        break;
      case 5:
        d = Trunc(s * 3.0);
        antiTank = true;
        break;
      case 9:
        d = Trunc(s * 0.5);
        break;
      case 10:
      case 11:
      case 12:
        d = Trunc(s * 7.0);
        antiTank = true;
        break;
      case 91:
        d = Trunc(s * 2.0);
        break;
      case 92:
        d = Trunc(s * 4.0);
        break;
      default:
        break;
    }
    if (!antiTank) t = 0;
    // The two steps add up. Code 5 with 14 rounds at scale 40 gives 120, then 186, then 266; with
    // the slot's 10 that makes 276.
    if (t > 6) {
      d = Trunc(d + s * 1.666);
      WriteDebugLine("add extra for >6 AP rounds");
      if (t > 12) {
        WriteDebugLine("add extra for >12 AP rounds");
        d += s * 2;
      }
    }
    sum += static_cast<float>(d);
  }
  WriteDebugLine("scratch value = " + FloatText(sum));
  const int extras = static_cast<int>(std::trunc(sum));
  WriteDebugLine("Extras added = " + Str(extras));
  return extras;
}

// --- Class routines ---

int CostCalculator::ComponentsLikeMortar(int u, int s) {
  // One statement per part, so that the log lines come in the order of the parts.
  int b = CrewCost(u, s);
  // CarryCapacityCost and GroundMpCost follow in this fixed order for the log; the sum itself
  // would not change with the order.
  b += SizeCost(u, s);
  b += CarryCapacityCost(u, s);
  b += GroundMpCost(u, s);
  b += SwimCost(u, s);
  b += GroundEwValue(u, s);
  b += RadioValue(u, s);
  b += FireControlCost(u, s, false);
  b += RangeFinderCost(u, s);
  b += StabiliserCost(u, s);
  b += SurvivabilityCost(u);
  b += RateOfFireCost(u);
  b += SmokeDischargerCost(u);
  b += VisionCost(u, s);
  b += ArmourValue(u, s);
  return b;
}

int CostCalculator::CalcMortar(int u) {
  const int s = GetClassScale(UnitByte(L::kUnitClass, u));
  WriteDebugLine("CalcMortar routine called");
  const int base = ComponentsLikeMortar(u, s);
  costs.SetInt(u, kCostBase, base);
  // The 5 scales come to 5 points in the final price. They are not part of the Base column, which
  // shows the component sum alone.
  return base + AmmoValue(u, false) + 5 * s;
}

int CostCalculator::CalcAAA(int u) {
  const int s = GetClassScale(UnitByte(L::kUnitClass, u));
  WriteDebugLine("CalcAAA routine called");
  int b = 0;
  b += CrewCost(u, s);
  b += SizeCost(u, s);
  b += CarryCapacityCost(u, s);
  b += GroundMpCost(u, s);
  b += SwimCost(u, s);
  // Anti-aircraft units differ from the common component list in two places: electronic warfare
  // costs 10 scales per step, and fire control is allowed its values above 99.
  b += AirEwValue(u, s);
  b += RadioValue(u, s);
  b += FireControlCost(u, s, true);
  b += RangeFinderCost(u, s);
  b += StabiliserCost(u, s);
  b += SurvivabilityCost(u);
  b += RateOfFireCost(u);
  b += SmokeDischargerCost(u);
  b += VisionCost(u, s);
  b += ArmourValue(u, s);
  costs.SetInt(u, kCostBase, b);
  return b + AmmoValue(u, false);
}

int CostCalculator::CalcOnMapArty(int u) {
  const int C = UnitByte(L::kUnitClass, u);
  const int s = GetClassScale(C);
  WriteDebugLine("CalcOnMapArty routine called");
  const int base = ComponentsLikeMortar(u, s);
  costs.SetInt(u, kCostBase, base);
  int cost = base + AmmoValue(u, false) + 5 * s;
  // The surcharge covers the whole cost, ammunition and fixed part included; the Base and Ammo
  // columns keep the amounts before it.
  if (In(C, {43, 137, 151})) cost = Trunc(cost * 1.1);
  return cost;
}

int CostCalculator::CalcStrikePlane(int u) {
  const int C = UnitByte(L::kUnitClass, u);
  const int s = GetClassScale(C);
  WriteDebugLine("CalcStrikePlane routine called");
  int b = 0;
  b += CrewCost(u, s);
  b += SizeCost(u, s);
  b += AirSpeedCost(u, s);
  b += AirEwValue(u, s);
  b += FireControlCost(u, s, false);
  b += RangeFinderCost(u, s);
  b += StabiliserCost(u, s);
  b += VisionCost(u, s);
  b += AircraftArmourValue(u, s);
  costs.SetInt(u, kCostBase, b);
  const int sum = b + AircraftAmmoValue(u);
  // The reduction applies to airframe and load together, while the Base and Ammo columns show them
  // in full.
  return Trunc(sum * (C == 62 || C == 253 ? 0.55 : 0.66));
}

int CostCalculator::CalcTransportPlane(int u) {
  const int s = GetClassScale(UnitByte(L::kUnitClass, u));
  WriteDebugLine("CalcTransportPlane routine called");
  int b = 0;
  b += CrewCost(u, s);
  b += SizeCost(u, s);
  // Carrying is what these aircraft are priced for, so it counts six times. Their weapons are not
  // priced, and the Ammo cell stays blank from the clearing at the start of the run.
  b += 6 * CarryCapacityCost(u, s);
  b += AirSpeedCost(u, s);
  b += AirEwValue(u, s);
  b += AircraftArmourValue(u, s);
  costs.SetInt(u, kCostBase, b);
  return Trunc(b * 0.3);
}

int CostCalculator::CalcOFFMapArty(int u) {
  const int C = UnitByte(L::kUnitClass, u);
  const int s = GetClassScale(C);
  WriteDebugLine("CalcOFFMapArty routine called");
  int b = 0;
  b += CrewCost(u, s);
  b += RadioValue(u, s);
  b += RateOfFireCost(u);
  costs.SetInt(u, kCostBase, b);
  // Armour, movement and size play no part off the map; the fixed 75 scales stand in the price
  // instead, and the ammunition uses the off-map HE values.
  int cost = b + AmmoValue(u, true) + 75 * s;
  if (In(C, {31, 210, 211})) cost = Trunc(cost * 1.1);
  return cost;
}

int CostCalculator::Calcothers(int u) {
  const int s = GetClassScale(UnitByte(L::kUnitClass, u));
  WriteDebugLine("Calcothers routine called");
  const int base = ComponentsLikeMortar(u, s);
  costs.SetInt(u, kCostBase, base);
  return base + AmmoValue(u, false);
}

int CostCalculator::CalcHelicopter(int u) {
  const int s = GetClassScale(UnitByte(L::kUnitClass, u));
  WriteDebugLine("CalcHelicopter routine called");
  int b = 0;
  b += CrewCost(u, s);
  b += SizeCost(u, s);
  b += CarryCapacityCost(u, s);
  // The speed is added without the scale, so speed 200 adds 400, or 10 points at scale 40.
  b += 2 * UnitByte(L::kUnitSpeed, u);
  b += AirEwValue(u, s);
  b += RadioValue(u, s);
  b += FireControlCost(u, s, false);
  b += RangeFinderCost(u, s);
  b += StabiliserCost(u, s);
  b += RateOfFireCost(u);
  b += VisionCost(u, s);
  b += AircraftArmourValue(u, s);
  costs.SetInt(u, kCostBase, b);
  // The factor and the sum are worked out together and truncated once, so a fraction from the
  // ammunition does not get lost earlier.
  int cost = Trunc(AmmoValue(u, false) * 1.25 + b);
  if (family == Family::kWw2) cost *= 3;
  return cost;
}

int CostCalculator::CalcSpotter(int u) {
  const int s = GetClassScale(UnitByte(L::kUnitClass, u));
  const int speed = UnitByte(L::kUnitSpeed, u);
  WriteDebugLine("CalcSpotter routine called");
  WriteDebugLine("Speed is " + Str(speed));
  int b = 0;
  b += CrewCost(u, s);
  b += SizeCost(u, s);
  // Speed counts in three bands: up to 20, below 90, and 90 or more.
  b += (speed <= 20 ? 15 : speed < 90 ? 30 : 50) * s;
  b += AirEwValue(u, s);
  b += VisionCost(u, s);
  b += AircraftArmourValue(u, s);
  costs.SetInt(u, kCostBase, b);
  return b;
}

// Runs after the ordinary class routine and writes the Base and Ammo cells again, so its figures
// replace the earlier ones. The radio counts in whole tens: 35 gives 3 * 4 = 12 scales. HE rounds
// cost one scale each, or 11 for a class 18 weapon.
int CostCalculator::DoDemolition(int u) {
  const int s = GetClassScale(UnitByte(L::kUnitClass, u));
  WriteDebugLine("DoDemolition routine called");
  const int radio = UnitByte(L::kUnitRadio, u);
  // Base shows the parts other than the ammunition: the charge, the radio and the rounds.
  int base = 10 * s + (radio >= 10 ? s * (radio / 10 * 4) : 0);
  const int ammo = AmmoValue(u, false);
  for (int j = 0; j < 4; ++j) {
    const int w = UnitByte(L::kUnitWeapons, u, 4, j);
    const int n = UnitByte(L::kUnitRounds, u, 8, 2 * j);
    if (w == 0 || n == 0) continue;
    base += WeaponByte(L::kWeaponClass, w) == 18 ? s * n * 11 : s * n;
  }
  costs.SetInt(u, kCostBase, base);
  return base + ammo;
}

// --- Unit points ---

int CostCalculator::ComputeUnitPoints(int u) {
  // Works in a fixed order: a class routine gives the cost, class extras and reductions change it,
  // infantry extras are added, special classes override everything, and the total is turned into
  // points. The class lists exist once per family because the same number can be a different kind
  // of unit: 255 is priced as a mortar in one and as a transport plane in the other.
  const bool ww2 = family == Family::kWw2;
  const int C = UnitByte(L::kUnitClass, u);
  const int s = GetClassScale(C);
  WriteDebugLine(" ");
  WriteDebugLine(std::string(ww2 ? "WW2" : "Qor") + " >>>>> Process unit " + Str(u) + " - " +
                 UnitName(u));
  // The old price is stored with its low byte first: bytes 44 and 1 read as 44 + 256 = 300.
  costs.SetInt(u, kCostOldPoints,
               UnitByte(L::kUnitCost, u, 2, 0) | UnitByte(L::kUnitCost, u, 2, 1) << 8);
  costs.Set(u, kCostClass, ClassName(family, C));
  costs.SetInt(u, kCostNation, UnitByte(L::kUnitNation, u));

  int cost = 0;
  if (ww2 ? In(C, {5, 38, 133, 152, 153, 200, 201, 202, 242})
          : In(C, {5, 38, 133, 152, 153, 200, 201, 202, 255})) {
    cost = CalcMortar(u);
  } else if (ww2 ? In(C, {8, 16, 22, 29, 128, 181}) : In(C, {8, 16, 22, 29, 30, 128, 181})) {
    cost = CalcAAA(u);
  } else if (ww2 ? In(C, {9, 21, 43, 46, 130, 137, 139, 151, 154, 184, 196, 224, 237})
                 : In(C, {9, 21, 43, 46, 130, 137, 139, 151, 154, 184, 196, 236, 252})) {
    cost = CalcOnMapArty(u);
  } else if (ww2 ? In(C, {44, 62, 243, 244}) : In(C, {44, 62, 214, 215, 223, 253})) {
    cost = CalcStrikePlane(u);
    if (!ww2 && C == 214) cost = Trunc(cost * 1.1);
  } else if (ww2 ? In(C, {47, 60, 61, 255}) : In(C, {47, 60, 61})) {
    cost = CalcTransportPlane(u);
  } else if (ww2 ? In(C, {10, 31, 155, 156}) : In(C, {10, 31, 155, 156, 210, 211})) {
    cost = CalcOFFMapArty(u);
  } else if (C == 50) {
    cost = CalcSpotter(u);
  } else if (ww2 ? C == 53 : In(C, {53, 203, 204, 205, 221, 222})) {
    cost = CalcHelicopter(u);
  } else {
    cost = Calcothers(u);
  }

  int extras = 0;
  // The amount goes into the cost and also sets the extras shown in the grid, and the total below
  // adds both. It sets and does not add, so it has to run before the steps that increase the
  // extras.
  auto classExtra = [&](int x, const char* log) {
    cost += x;
    extras = x;
    WriteDebugLine(log);
  };
  if (ww2 ? In(C, {20,  45,  140, 141, 143, 145, 147, 164, 166, 170, 171,
                   174, 195, 207, 209, 215, 219, 226, 235, 248, 250})
          : In(C, {20, 45, 140, 141, 143, 145, 147, 164, 166, 171, 195, 235, 242, 249, 250})) {
    classExtra(s, "Extras - 1 for sniper or engineer");
  } else if (ww2 ? In(C, {57, 63, 210, 212, 216, 249}) : In(C, {57, 63, 204, 229, 243})) {
    classExtra(30 * s, "Extras - 30 for FOO");
  } else if (C == 36) {
    classExtra(20 * s, "Extras - 20 for MSW tank");
  } else if (C == 37) {
    classExtra(15 * s, "Extras - 15 for ENG tank");
  } else if (C == 56) {
    classExtra(10 * s, "Extras - 10 for Ammo carrier");
  } else if (C == 48) {
    classExtra(10 * s, "Extras - 10 for barge carrier");
  } else if (!ww2 && In(C, {217, 219, 220, 237, 238})) {
    classExtra(5 * s, "Extras - 5 for mineproof APC");
  } else if (!ww2 && C == 245) {
    classExtra(10 * s, "Extras - 10 for rocket APC");
  } else if (ww2 && In(C, {134, 135})) {
    classExtra(25 * s, "Extras - 25 for snort or DD tank");
  }

  // These reductions touch the cost only, including any class extra already in it; the extras
  // figure keeps its full amount. Being one chain, a class takes the first branch that fits.
  if (ww2 ? In(C, {0, 254}) : C == 0) {
    cost = Trunc(cost * 0.66666);
    WriteDebugLine("fort - cost is 2/3");
  } else if (ww2 ? In(C, {6, 7, 157, 158, 238}) : In(C, {6, 157, 158})) {
    cost = Trunc(cost * 0.75);
    WriteDebugLine("ATG - cost is 75%");
  } else if (ww2 ? (Between(C, 83, 88) || Between(C, 96, 101) || Between(C, 141, 148) ||
                    Between(C, 162, 169) || Between(C, 203, 205) || Between(C, 207, 210) ||
                    Between(C, 245, 251) ||
                    In(C, {111, 114, 173, 176, 177, 212, 214, 215, 219, 225, 226, 235, 236, 239}))
                 : (Between(C, 83, 88) || Between(C, 96, 101) || Between(C, 141, 147) ||
                    Between(C, 162, 169) || Between(C, 248, 250) ||
                    In(C, {111, 114, 149, 173, 207, 209, 213, 228, 229, 234, 235, 241, 242}))) {
    cost += 2 * s;
    extras += 2 * s;
    WriteDebugLine(ww2 ? "Extras for elite infantry/cavalry" : "Extras for elite infantry");
  }

  if (In(C, {58, 80, 81, 82, 88, 94, 101, 168}) && UnitByte(L::kUnitSize, u) == 0) {
    cost += s;
    extras += s;
    WriteDebugLine("Extras for size 0 scouts");
  }

  // Added to the extras alone and after the reductions, so a gun or fort factor never shrinks it.
  extras += ComputeInfantryExtras(u);

  // These overrides must stay behind all the additions above, whose results they discard. An HQ
  // comes to exactly 50 points before the multiplier, whatever its equipment.
  if (C == 42 || C == 54) {
    cost = 0;
    extras = 0;
    WriteDebugLine(ww2 ? "Extras -crews and assault rafts are zero cost"
                       : "Extras -crews and assault boats are zero cost");
  } else if (C == 55) {
    cost = 50 * s;
    extras = 0;
    WriteDebugLine("Extras - HQ always costs 50");
  } else if (C == (ww2 ? 228 : 134)) {
    extras = 0;
    cost = DoDemolition(u);
  }

  costs.SetInt(u, kCostCost, cost);
  costs.SetInt(u, kCostExtras, extras);
  const int total = cost + extras;
  costs.SetInt(u, kCostTotal, total);
  // A scale that is not a positive number prices nothing (the scale page is not editable).
  int points = s > 0 ? total / s : 0;

  // An empty or unreadable multiplier counts as 1, and the lowest value used is 0.05. The text is
  // written back for the form and for the next unit; its 15 digits are more than a float needs, so
  // reading it again gives the same number.
  const std::string mt = Trim(multiplierText);
  char* end = nullptr;
  double parsed = mt.empty() ? 1.0 : std::strtod(mt.c_str(), &end);
  if (mt.empty() || end == nullptr || *end != '\0' || !std::isfinite(parsed)) parsed = 1.0;
  float m = static_cast<float>(parsed);
  if (m < 0.05f) m = 0.05f;
  multiplierText = FloatText(static_cast<double>(m));
  // The division by the scale drops the fraction, but the multiplier rounds up: a total of 1270 at
  // scale 40 gives 31, and with 1.5 it becomes 47.
  points = static_cast<int>(std::ceil(static_cast<float>(points) * m));

  // Every used slot costs at least 2 points, except the two classes that are meant to be free. The
  // minimum and the limit of 999 come after the multiplier, so no setting of it can pass them.
  if (points < 2 && C != 42 && C != 54) points = IsUnitSlotEmpty(u) ? 0 : 2;
  if (points > 999) {
    points = 999;
    WriteDebugLine("Cost capped to MAX_COST of " + Str(999));
  }
  costs.SetInt(u, kCostScaled, points);
  return points;
}

// --- Saving and the batch ---

bool CostCalculator::WriteOobImage() {
  // Takes the points from the Scaled column, so a calculation for this image must have gone
  // before. They are stored low byte first, 300 as 44 and 1, and unused slots get 0. The image in
  // memory holds the new costs even when the file is then not written.
  if (!loaded()) return false;
  for (int u = 1; u <= L::kMaxUnit; ++u) {
    const int points =
        IsUnitSlotEmpty(u) ? 0 : std::clamp(TextToInt(costs.Cell(u, kCostScaled), 0), 0, 65535);
    const std::size_t at = L::Entry(L::kUnitCost, u, 2);
    image[at] = static_cast<std::uint8_t>(points & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>(points >> 8);
    costs.SetInt(u, kCostNation, UnitByte(L::kUnitNation, u));
  }
  // A file marked read-only is not replaced.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(loadedPath, ec);
  if (!ec && std::filesystem::exists(status) &&
      (status.permissions() & std::filesystem::perms::owner_write) ==
          std::filesystem::perms::none) {
    return false;
  }
  // The whole image as read (a longer file keeps its tail), written aside and renamed over the
  // old file only when complete.
  return files::WriteFileAtomic(loadedPath, image).ok;
}

void CostCalculator::SaveOobClick() {
  // Without a loaded file the click does nothing, and any answer but yes leaves image and file as
  // they are.
  if (!loaded()) return;
  if (msgbox::Show(msgbox::Kind::kConfirmation, kCaption, "Overwrite this OOB?",
                   msgbox::Buttons::kYesNo) != msgbox::Answer::kYes) {
    return;
  }
  if (WriteOobImage()) {
    SetStatus("OB File Written OK");
  } else {
    msgbox::Show(msgbox::Kind::kError, kCaption, "FILE WRITE ERROR!!");
  }
}

// Loads, prices and saves one nation from the folder of the file chosen earlier, with the name its
// family uses: nation 10 is Vtob010.obf or Obat010.obf. It replaces the loaded image and path, so
// after a batch the last nation loaded is the current one. False tells the caller to stop; nations
// saved before that stay saved.
bool CostCalculator::BatchCalcNation(int nation) {
  char name[32];
  std::snprintf(name, sizeof name, family == Family::kWw2 ? "Vtob%3.3d.obf" : "Obat%3.3d.obf",
                nation);
  const std::filesystem::path path = loadedFolder / name;
  if (!LoadOobImage(path)) {
    msgbox::Show(msgbox::Kind::kError, kCaption,
                 "Couldn't load " + path.string() + " - batch operation aborted");
    return false;
  }
  SetStatus(std::string(FamilyWord()) + " OOB " + name + " loaded");
  obFileNameText = std::string(FamilyWord()) + " OOB " + name;
  Pump();
  // Fresh scales for each nation, so nothing carries over from the one before.
  for (int c = 0; c < 256; ++c) FillScaleRow(c);
  RunCostCalculation();
  Pump();
  if (!WriteOobImage()) {
    msgbox::Show(msgbox::Kind::kError, kCaption, "FILE WRITE ERROR!! - batch operation aborted");
    return false;
  }
  SetStatus("OB File Written OK");
  Pump();
  return true;
}

void CostCalculator::BatchCalcClick() {
  if (!loaded()) return;
  const bool ww2 = family == Family::kWw2;
  if (msgbox::Show(
          msgbox::Kind::kConfirmation, kCaption,
          ww2 ? "Calculate and save entire WW2 OOB set?" : "Calculate and save entire Qor OOB set?",
          msgbox::Buttons::kYesNo) != msgbox::Answer::kYes) {
    return;
  }
  SetStatus(ww2 ? "WW2 OOB batch Calculation started" : "Qor OOB batch Calculation started");
  Pump();
  // Only the total reported to batchProgress. The loop's own end is the 99th entry or, for WW2,
  // the first table value above 998.
  const int count = ww2 ? 36 : 99;
  for (int p = 1; p <= 99; ++p) {
    const int nation = ww2 ? kWw2BatchNations[p - 1] : p;
    if (nation > 998) break;
    if (!BatchCalcNation(nation)) break;
    if (batchProgress) batchProgress(p, count);
  }
  Pump();
  SetStatus("OOB Batch Calculation - Job Complete");
}

}  // namespace pricing
