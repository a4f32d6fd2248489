/*
 * Builds one nation's order of battle in the global gOobData, then saves and costs it or turns it
 * into description texts. The nation's equipment line and service dates select the type rows, then
 * formation numbers are gathered from the computer's purchase lists and filled up with free ones,
 * and last each number gets a template. Types must be placed before formations, because a
 * formation takes its unit numbers and its dates from them. Each filling starts from a cleared
 * gOobData, so whatever the caller had loaded there is lost.
 */
#include "datakit/oob_content.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/cost_calculator.hpp"
#include "datakit/nations.hpp"
#include "datakit/oob_tables.hpp"
#include "game/ai/purchase_lists.hpp"
#include "game/data/class_tables.hpp"
#include "game/data/globals.hpp"
#include "game/data/nation_service.hpp"
#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/files/files.hpp"
#include "platform/msgbox/message_box.hpp"

namespace {

using namespace kit_oob;

// PlaceTypes puts the rows with the keys "hq", "raft", "barge" and "crew" at these fixed numbers
// and counts the other rows up from 2, so the ordinary rows of one line must stay short of 246.
constexpr int kHeadquartersFormation = 1;
constexpr int kHqSlot = 1;
constexpr int kRaftSlot = 246;
constexpr int kBargeSlot = 247;
constexpr int kCrewSlot = 249;

// A month count (year x 12 + month - 1) for comparing dates.
int MonthIndex(int year, int month) {
  // Months run from 0 inside the count, so July of year 65 is 65 * 12 + 7 - 1 = 786. Going back,
  // 786 / 12 gives 65 and 786 % 12 + 1 gives 7.
  return year * 12 + month - 1;
}

// A span of months with both ends included. The default of 0 to -1 is empty, and it stays empty
// through any further Meet, because the smaller end can't rise above -1.
struct Window {
  int from = 0;  // MonthIndex
  int to = -1;
  bool empty() const { return to < from; }
  Window Meet(const Window& o) const { return {std::max(from, o.from), std::min(to, o.to)}; }
};

// The years are used as the service gives them and must count from 1900 like those of the type
// rows, or Meet would compare unlike scales.
Window NationWindow(int nation) {
  int fm = 0, fy = 0, lm = 0, ly = 0;
  GetNationServiceDates(nation, &fm, &fy, &lm, &ly);
  return {MonthIndex(fy, fm), MonthIndex(ly, lm)};
}

// The formation numbers of the computer's purchase lists, with the role each gets. The default
// list comes first, so its numbers keep the role the default gives them; the lists of the
// nations with built-in lists of their own follow, at dates and pairings that bring them in.
std::map<int, Role> PicklistNumbers(int nation) {
  std::map<int, Role> numbers;
  // BuildPurchaseList is steered through the global scenario, so the whole record is kept here and
  // put back after the last case. A return added between the two would leave the game with a
  // changed date and mission.
  const ScenarioRec saved = gScenario;
  auto harvest = [&numbers](const PicklistRec& list) {
    for (int e = 0; e < kPicklistEntries; ++e) {
      const int v = list.Entry[e];
      const Role role = RoleOfPicklistEntry(e);
      if (!IsPicklistFormationEntry(e) || v < 1 || v > 999 || role == kNoRole) continue;
      // emplace leaves a number that is already present alone, so the first list and, within a
      // list, the lowest entry decide its role.
      numbers.emplace(v, role);
    }
  };
  harvest(DefaultPurchaseList());
  struct Case {
    int side, enemy, month, year, mission;
  };
  static constexpr Case kCases[] = {
      {0, 1, 6, 100, 0},  {0, 1, 6, 100, 3}, {0, 17, 6, 110, 0},
      {1, 40, 5, 111, 0}, {0, 1, 1, 112, 0}, {0, 3, 1, 115, 0},
  };
  for (const Case& c : kCases) {
    gScenario.BattleMonth = static_cast<std::uint8_t>(c.month);
    gScenario.BattleYear = static_cast<std::uint8_t>(c.year);
    gScenario.SideMission[c.side] = static_cast<std::uint8_t>(c.mission);
    PicklistRec list{};
    BuildPurchaseList(list, c.side, nation, c.enemy, 0);
    harvest(list);
  }
  gScenario = saved;
  return numbers;
}

// The templates of a role for a line, in table order.
std::vector<const FormationTemplate*> TemplatesOf(Role role, Line line) {
  std::vector<const FormationTemplate*> found;
  for (const FormationTemplate& t : Templates()) {
    if (t.role == role && (t.lines & line) != 0) found.push_back(&t);
  }
  return found;
}

// Gives the first template of the role for the line, the same one VariantOf gives to the role's
// lowest number. The pointer leads into the constant table and stays valid.
const FormationTemplate* TemplateOf(Role role, Line line) {
  const std::vector<const FormationTemplate*> found = TemplatesOf(role, line);
  return found.empty() ? nullptr : found.front();
}

// The formation the k-th number of a role stands for (k from 0, in the order of the numbers):
// the role's k-th template while there are enough, then its first template reinforced by one
// more of its leading unit for each number beyond them, named with the count ("Tank Platoon +1"),
// so that no purchase page lists two formations of one name.
struct Variant {
  const FormationTemplate* t = nullptr;
  int extra = 0;  // added leading units
};

// With two templates found, k = 0 and k = 1 take them in turn, and k = 2 takes the first again
// with 2 - 2 + 1 = 1 added unit. A role without a template for the line yields a null template,
// which PlaceFormation skips.
Variant VariantOf(Role role, Line line, int k) {
  const std::vector<const FormationTemplate*> found = TemplatesOf(role, line);
  if (found.empty()) return {};
  if (k < static_cast<int>(found.size())) return {found[static_cast<std::size_t>(k)], 0};
  return {found.front(), k - static_cast<int>(found.size()) + 1};
}

std::string VariantName(const Variant& v) {
  std::string name = v.t->name;
  if (v.extra == 0) return name;
  const std::string suffix = " +" + std::to_string(v.extra);
  // The whole name is held to 15 characters and the count is never cut. "Off-map Hvy Bty" keeps 12
  // characters, loses the blank now at its end and becomes "Off-map Hvy +1".
  name = name.substr(0, 15 - suffix.size());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name + suffix;
}

// One nation's OOB as it is assembled.
class Assembly {
 public:
  explicit Assembly(int nation)
      : nation_(nation), line_(NationLine(nation)), service_(NationWindow(nation)) {}

  void Build() {
    // Clearing first matters because the later steps write only the records they use, so another
    // nation's leftovers would otherwise remain under the unused numbers.
    gOobData = TOobData{};
    gOobData.title = KitNationName(nation_) + " order of battle (data kit)";
    for (const WeaponRow& w : Weapons()) {
      gOobData.weapons[w.number] =
          TOobWeapon{w.name,   w.weaponClass, w.sound, w.warhead,    w.hePen,    w.heKill, w.apPen,
                     w.apKill, w.accuracy,    w.range, w.sabotRange, w.sabotPen, w.heatPen};
    }
    PlaceTypes();
    NumberFormations();
    std::map<Role, int> taken;
    for (const auto& [number, role] : formations_) {
      // The counter starts at 0 for each role and rises once for each number. The map runs in
      // ascending order, so the lowest number of a role gets its plain first template.
      PlaceFormation(number, VariantOf(role, line_, taken[role]++));
    }
  }

 private:
  void PlaceTypes() {
    int next = 2;
    for (const TypeRow& r : Types()) {
      if ((r.lines & line_) == 0) continue;
      // A row's years cover January of the first to December of the last and are then cut to the
      // nation's service. A row of 96 to 125 for a nation serving until June of year 110 becomes
      // months 1152 to 1325.
      const Window w =
          Window{MonthIndex(r.firstYear, 1), MonthIndex(r.lastYear, 12)}.Meet(service_);
      if (w.empty()) continue;
      const std::string_view key = r.key;
      int slot = next;
      if (key == "hq") slot = kHqSlot;
      if (key == "crew") slot = kCrewSlot;
      if (key == "barge") slot = kBargeSlot;
      if (key == "raft") slot = kRaftSlot;
      // Only ordinary rows use up a number. Rows skipped above use none either, so the same row
      // can have different type numbers in two nations.
      if (slot == next) ++next;
      TOobUnit& u = gOobData.units[static_cast<std::size_t>(slot)];
      u.name = r.name;
      u.classId = r.unitClass;
      u.icon = r.icon;
      u.winterIcon = r.icon;
      u.desertIcon = r.icon;
      u.picture = r.picture;
      u.size = r.size;
      u.crew = r.crew;
      u.speed = r.speed;
      for (std::size_t i = 0; i < 4; ++i) {
        u.weapons[i] = r.weapons[i];
        u.rounds[i] = {r.rounds[i][0], r.rounds[i][1]};
      }
      u.sabotRounds = r.sabotRounds;
      u.heatRounds = r.heatRounds;
      for (std::size_t f = 0; f < 7; ++f) {
        u.armour[kSteelArmour][f] = r.steel[f];
        u.armour[kHeatArmour][f] = r.heat[f];
      }
      u.radio = 80;
      u.nation = static_cast<std::uint8_t>(nation_);
      u.firstYear = static_cast<std::uint8_t>(w.from / 12);
      u.firstMonth = static_cast<std::uint8_t>(w.from % 12 + 1);
      u.lastYear = static_cast<std::uint8_t>(w.to / 12);
      u.lastMonth = static_cast<std::uint8_t>(w.to % 12 + 1);
      u.liftCap = r.liftCap;
      u.loadCost = r.loadCost;
      u.vision = r.vision;
      u.fireControl = r.fireControl;
      u.rangeFinder = r.rangeFinder;
      u.rateOfFire = r.rateOfFire;
      u.stabiliser = r.stabiliser;
      u.swimSpeed = r.swimSpeed;
      u.smokeDischargers = r.smokeDischargers;
      u.survivability = r.survivability;
      u.ew = r.ew;
      // The first row placed for a key gives the type number that formations refer to. Later rows
      // of the key only widen the dates, and a gap between two rows would count as covered, so the
      // rows of a key should join or overlap.
      auto [it, fresh] = keys_.try_emplace(std::string(key), KeyCover{slot, w});
      if (!fresh) {
        it->second.cover.from = std::min(it->second.cover.from, w.from);
        it->second.cover.to = std::max(it->second.cover.to, w.to);
      }
    }
  }

  // Formation 1 the headquarters, the purchase lists' numbers, then the sub-formations and the
  // other templates of the line at free numbers.
  void NumberFormations() {
    // Number 1 is taken before the purchase lists are read, and a list entry naming 1 is passed
    // over below, so the headquarters can't be displaced.
    formations_[kHeadquartersFormation] = kHeadquarters;
    for (const auto& [number, role] : PicklistNumbers(nation_)) {
      if (number != kHeadquartersFormation && TemplateOf(role, line_) != nullptr) {
        formations_.emplace(number, role);
      }
    }
    int free = 2;
    // Gives a role a number only if it has none yet. The search for a free number goes on from
    // where the last one stopped, so it must run after the purchase lists' numbers are in.
    auto give = [&](Role role) {
      for (const auto& [number, r] : formations_) {
        if (r == role) return;
      }
      while (formations_.count(free) != 0) ++free;
      formations_[free] = role;
    };
    for (const FormationTemplate& t : Templates()) {
      if ((t.lines & line_) == 0) continue;
      for (Role sub : t.subRoles) {
        if (sub != kNoRole) give(sub);
      }
    }
    for (const FormationTemplate& t : Templates()) {
      if ((t.lines & line_) != 0) give(t.role);
    }
  }

  // Returns the lowest number of the role, which carries the unreinforced first template. That is
  // the same template CoverOf checks for a sub-formation, so the dates and the member reference
  // agree.
  int NumberOf(Role role) const {
    for (const auto& [number, r] : formations_) {
      if (r == role) return number;
    }
    return 0;
  }

  // The months in which every member can be fielded.
  Window CoverOf(const FormationTemplate& t) const {
    Window w = service_;
    for (std::size_t i = 0; i < 10 && t.members[i] != nullptr; ++i) {
      const std::string_view member = t.members[i];
      if (member == "@") {
        const FormationTemplate* sub = TemplateOf(t.subRoles[i], line_);
        // A missing sub-template or type key empties the window for good, and so the whole
        // formation is left out. The call follows sub-formations downwards, so templates must not
        // contain each other in a circle.
        w = sub == nullptr ? Window{} : w.Meet(CoverOf(*sub));
      } else {
        auto it = keys_.find(std::string(member));
        w = it == keys_.end() ? Window{} : w.Meet(it->second.cover);
      }
    }
    return w;
  }

  void PlaceFormation(int number, const Variant& v) {
    const FormationTemplate* t = v.t;
    if (t == nullptr) return;
    const Window w = CoverOf(*t);
    // The number stays in formations_ although its record is left blank. A parent that contains
    // this formation has an empty window too, so no placed formation points at the blank record.
    if (w.empty()) return;
    TOobFormation& f = gOobData.formations[static_cast<std::size_t>(number)];
    f.name = VariantName(v);
    f.country = static_cast<std::uint8_t>(nation_);
    f.fromYear = static_cast<std::uint8_t>(w.from / 12);
    f.fromMonth = static_cast<std::uint8_t>(w.from % 12 + 1);
    f.toYear = static_cast<std::uint8_t>(w.to / 12);
    f.toMonth = static_cast<std::uint8_t>(w.to % 12 + 1);
    f.buyPage = t->buyPage;
    f.formType = t->formType;
    std::size_t n = 0;
    for (; n < 10 && t->members[n] != nullptr; ++n) {
      const std::string_view member = t->members[n];
      // Numbers from 1000 up mark a sub-formation, so formation 12 is stored as 1012. The at()
      // lookup finds its key because CoverOf has already given an empty window for a missing one.
      f.members[n] = static_cast<std::uint16_t>(member == "@" ? 1000 + NumberOf(t->subRoles[n])
                                                              : keys_.at(std::string(member)).slot);
    }
    // The added units are copies of the first member and go behind the last one. Ten members is
    // the limit, so a platoon of three takes at most seven more.
    for (int i = 0; i < v.extra && n < 10; ++i) f.members[n++] = f.members[0];
  }

  struct KeyCover {
    int slot;
    Window cover;
  };

  int nation_;
  Line line_;
  Window service_;
  std::map<std::string, KeyCover> keys_;
  std::map<int, Role> formations_;
};

}  // namespace

void FillKitOob(int nation) {
  Assembly(nation).Build();
}

bool WriteKitOob(int nation, const std::filesystem::path& folder, std::string* error) {
  // The writer works on a loaded image: start from an empty one of the right size.
  std::vector<std::uint8_t> empty(oob_layout::kFileSize, 0);
  // The blank file must exist before LoadNationOob reads it, and it takes the place of an earlier
  // file of the nation.
  std::filesystem::path file = folder / NationOobFileName(nation);
  files::WriteResult made = files::WriteFileAtomic(file, empty);
  if (!made.ok) {
    if (error != nullptr) *error = made.error;
    return false;
  }
  // While the sink is in scope, messages raised by loading and saving are recorded instead of
  // shown. The last one recorded becomes the reason when saving fails.
  msgbox::RecordingSink quiet;
  msgbox::ScopedSink scoped(&quiet);
  gOobFolder = folder.string();
  gLoadedNation = static_cast<std::uint16_t>(nation);
  if (LoadNationOob(nation) != kOobLoadOk) {
    if (error != nullptr) *error = "cannot read back " + file.string();
    return false;
  }
  // Filling comes after loading, since loading would overwrite the assembled data.
  FillKitOob(nation);
  if (SaveNationOob(nation, gOobFolder) != kOobSaveOk) {
    if (error != nullptr) {
      *error =
          quiet.messages.empty() ? "cannot write " + file.string() : quiet.messages.back().text;
    }
    return false;
  }
  // The point costs are the cost calculator's, written into the file as it writes them.
  pricing::CostCalculator costs;
  costs.family = pricing::Family::kQor;
  costs.loadedFolder = folder;
  // Costing works from the folder and comes after the save. If it fails, the saved file stays in
  // place without finished costs.
  if (!costs.BatchCalcNation(nation)) {
    if (error != nullptr) *error = "cannot cost " + file.string();
    return false;
  }
  return true;
}

namespace {

std::string YearText(int year) {
  return std::to_string(1900 + year);
}

std::string FormationText(const TOobFormation& f) {
  std::string t = f.name + " *_*";
  t += GetFormationTypeName(f.formType) + ", purchase page " + GetBuyPageName(f.buyPage) +
       ". In service " + YearText(f.fromYear) + " to " + YearText(f.toYear) + ". *_*";
  t += "The leading unit commands; the others follow it. Types listed stand for their kind: the "
       "battle date decides which model takes the field. *_*";
  for (std::uint16_t m : f.members) {
    if (m == 0) continue;
    if (m >= 1000) {
      t += "- " + gOobData.formations[m - 1000u].name + " *";
    } else {
      const TOobUnit& u = gOobData.units[m];
      t += "- " + u.name + " (" + gClassName[u.classId] + ") *";
    }
  }
  return t;
}

std::string TypeText(const TOobUnit& u) {
  std::string t = std::string(gClassName[u.classId]) + ". ";
  if (u.crew > 0) t += "Crew " + std::to_string(u.crew) + ". ";
  if (u.speed > 0) t += "Speed " + std::to_string(u.speed) + ". ";
  std::string weapons;
  for (std::uint8_t w : u.weapons) {
    if (w == 0) continue;
    if (!weapons.empty()) weapons += ", ";
    weapons += gOobData.weapons[w].name;
  }
  if (!weapons.empty()) t += "Armed with " + weapons + ". ";
  const int front = u.armour[kSteelArmour][kHullFront];
  if (front > 0) {
    t += "Armour " + std::to_string(front) + " cm at the front, " +
         std::to_string(u.armour[kSteelArmour][kHullSide]) + " cm at the side. ";
  }
  // Only the last two digits are printed, so a lift value of 250 reads as "Carries up to 50".
  if (u.liftCap > 0) t += "Carries up to " + std::to_string(u.liftCap % 100) + ". ";
  t += "In service " + std::to_string(u.firstMonth) + "/" + YearText(u.firstYear) + " to " +
       std::to_string(u.lastMonth) + "/" + YearText(u.lastYear) + ".";
  return t;
}

// Plain writes: the install folder is new, and the thousands of small descriptions would take
// minutes with a flush to the disk for each.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text << "\n";
  // Closing before the test makes the stream flush, so a full disk shows up as a failure here and
  // not unnoticed in the destructor.
  out.close();
  if (!out && error != nullptr) *error = "cannot write " + path.string();
  return static_cast<bool>(out);
}

}  // namespace

bool WriteKitOobTexts(int nation, const std::filesystem::path& textFolder, std::string* error) {
  std::error_code ec;
  // The error code isn't examined here: if the folder can't be made, the first WriteText fails and
  // reports the path.
  std::filesystem::create_directories(textFolder, ec);
  FillKitOob(nation);
  char name[32];
  // Record 0 is passed over because a member value of 0 means no member, and blank names mark
  // numbers that were never filled. Nation 12 and formation 6 give "ft012006.txt".
  for (std::size_t f = 1; f < gOobData.formations.size(); ++f) {
    if (gOobData.formations[f].name.empty()) continue;
    std::snprintf(name, sizeof name, "ft%3.3d%3.3zu.txt", nation, f);
    if (!WriteText(textFolder / name, FormationText(gOobData.formations[f]), error)) return false;
  }
  for (std::size_t t = 1; t < gOobData.units.size(); ++t) {
    if (gOobData.units[t].name.empty()) continue;
    std::snprintf(name, sizeof name, "et%3.3d%3.3zu.txt", nation, t);
    if (!WriteText(textFolder / name, TypeText(gOobData.units[t]), error)) return false;
  }
  return true;
}
