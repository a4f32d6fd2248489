// The user campaign: node after node of a designed campaign, each battle from its node's battle
// file, the player's core force carried from node to node, the result choosing the next node.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "game/ai/auto_deploy.hpp"
#include "game/campaign/campaign_flows.hpp"
#include "game/campaign/campaign_setup.hpp"
#include "game/campaign/campaign_state.hpp"
#include "game/campaign/core_rebuild.hpp"
#include "game/data/fire_plan.hpp"
#include "game/data/flag_markers.hpp"
#include "game/data/globals.hpp"
#include "game/data/memory_pool.hpp"
#include "game/data/oob_cache.hpp"
#include "game/data/preferences_file.hpp"
#include "game/data/save_container.hpp"
#include "game/data/setup_state.hpp"
#include "game/data/small_unit_routines.hpp"
#include "game/data/unit_helpers.hpp"
#include "game/data/user_campaign.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/flow/battle_scoring.hpp"
#include "game/forces/auxiliaries.hpp"
#include "game/forces/battle_preparation.hpp"
#include "game/forces/battle_setup_screen.hpp"
#include "game/forces/headquarters_purchase.hpp"
#include "game/forces/purchase_state.hpp"
#include "game/forces/reinforcements.hpp"
#include "game/mapgen/map_finishing.hpp"
#include "game/orders/start_edges.hpp"
#include "game/orders/unit_experience.hpp"
#include "game/rules/casualties.hpp"
#include "game/shell/animations.hpp"
#include "game/shell/briefings.hpp"
#include "game/shell/extra_panes.hpp"
#include "game/shell/input_state.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/map_drawing.hpp"
#include "game/shell/map_markers.hpp"
#include "game/shell/overview_map.hpp"
#include "game/shell/palette_cycling.hpp"
#include "game/shell/phase_menus.hpp"
#include "game/shell/slot_lists.hpp"
#include "game/shell/startup.hpp"
#include "platform/sal/sal.hpp"

std::uint8_t gSecondCoreMerge;

namespace {

constexpr int kFixedCore = 1;
constexpr int kFirstDugInObject = 2221;
constexpr const char* kTextKindLetters[6] = {"a", "b", "c", "d", "e", "i"};
constexpr const char* kFallbackTexts[5] = {"scenarios/scendd.txt", "scenarios/scenmd.txt",
                                           "scenarios/scendrw.txt", "scenarios/scenmv.txt",
                                           "scenarios/scendv.txt"};

std::uint8_t& State() {
  return gScenario.BattleFlowState;
}
std::uint8_t& Turn() {
  return gScenario.CurrentTurn;
}

// A node's values as the battle header takes them. The campaign file is outside data: every value
// is brought into its field's range.
struct NodeValues {
  std::uint8_t enemy, month, year, mission[2], length, visibility;
  std::int16_t deployLine[2];
  std::uint8_t wideRiver, beach;
};

NodeValues ReadNode(int node) {
  const UserCampaignRec& c = gUserCampaign;
  NodeValues v{};
  v.enemy = static_cast<std::uint8_t>(std::clamp<int>(c.NodeEnemyNation[node], 0, 99));
  v.month = static_cast<std::uint8_t>(std::clamp<int>(c.NodeMonth[node], 1, 12));
  v.year = static_cast<std::uint8_t>(std::clamp<int>(c.NodeYear[node] & 0xFF, 0, 125));
  for (int side = 0; side < 2; ++side) {
    v.mission[side] = static_cast<std::uint8_t>(std::clamp<int>(c.NodeMission[node][side], 0, 3));
    v.deployLine[side] =
        static_cast<std::int16_t>(std::clamp<int>(c.NodeDeployLine[node][side], 0, 159));
  }
  v.length = static_cast<std::uint8_t>(std::clamp<int>(c.NodeLength[node], 1, 98));
  v.visibility = static_cast<std::uint8_t>(std::clamp<int>(c.NodeVisibility[node], 0, 255));
  v.wideRiver = c.NodeWideRiver[node] != 0 ? 1 : 0;
  v.beach = c.NodeBeach[node] != 0 ? 1 : 0;
  return v;
}

void SetNodeDate(int node) {
  const NodeValues v = ReadNode(node);
  gScenario.BattleMonth = v.month;
  gScenario.BattleYear = v.year;
}

void ShowLoadError(int campaign) {
  char name[64];
  std::snprintf(name, sizeof name, "campaigns/ucamp%3.3d.dat", campaign);
  char text[96];
  std::snprintf(text, sizeof text, "Error loading %s [enter]!", name);
  ShowPopUp(190, 41, 450, 55, text);
  gLastKey = 0;
}

// The records that go with a unit or a formation number besides the unit, leader and formation
// records: a formation's way-points, a unit's experience accumulators and its op-fire filter and
// fire plan (kept in gExtraBlock).
struct NumberedTables {
  WayRec way[kMaxForms];
  std::uint16_t unitExp[kMaxUnits];
  std::uint16_t leadExp[kMaxUnits][4];
  std::uint8_t extra[sizeof gExtraBlock];

  void TakeGlobals() {
    std::memcpy(way, gWay, sizeof way);
    std::memcpy(unitExp, gUnitExp, sizeof unitExp);
    std::memcpy(leadExp, gLeadExp, sizeof leadExp);
    std::memcpy(extra, gExtraBlock, sizeof extra);
  }
  void PutGlobals() const {
    std::memcpy(gWay, way, sizeof way);
    std::memcpy(gUnitExp, unitExp, sizeof unitExp);
    std::memcpy(gLeadExp, leadExp, sizeof leadExp);
    std::memcpy(gExtraBlock, extra, sizeof extra);
  }
};

constexpr std::size_t kOpFireFilterOffset = 2;
constexpr std::size_t kOpFireFilterSize = 25;

// The unit's op-fire filter and fire plan in an image of gExtraBlock.
void CopyUnitExtra(std::uint8_t* to, int toUnit, const std::uint8_t* from, int fromUnit) {
  std::memcpy(to + kOpFireFilterOffset + kOpFireFilterSize * toUnit,
              from + kOpFireFilterOffset + kOpFireFilterSize * fromUnit, kOpFireFilterSize);
  std::memcpy(to + kFirePlanOffset + sizeof(FirePlanRec) * toUnit,
              from + kFirePlanOffset + sizeof(FirePlanRec) * fromUnit, sizeof(FirePlanRec));
}

// The tables a merge builds: unit, leader, formation and map-object records, and what goes with
// their numbers.
struct MergeTables {
  UnitRec unit[kMaxUnits];
  LeaderRec leader[kMaxUnits];
  FormRec form[kMaxForms];
  LocRec loc[32000];
  std::uint8_t formCon[kMaxForms];
  NumberedTables numbered;
};

struct KeptTables {
  UnitRec unit[kMaxUnits];
  LeaderRec leader[kMaxUnits];
  FormRec form[kMaxForms];
  ScenarioRec scenario;
  NumberedTables numbered;
};

// Every global a game file holds, as it was before a load: a merge that fails puts them all back,
// so the campaign goes on with its own force and map objects, not the file's.
class SavedGlobals {
 public:
  SavedGlobals() {
    for (const std::int32_t id : gDefaultBlockList) {
      const int row = FindSaveBlockRow(id);
      const std::int32_t size = GetSaveBlockRowSize(row);
      if (row < 0 || size <= 0 || gSaveBlockTable[row].address == nullptr) continue;
      const auto* from = static_cast<const std::uint8_t*>(gSaveBlockTable[row].address);
      blocks_.push_back({row, std::vector<std::uint8_t>(from, from + size)});
    }
  }
  void Restore() const {
    for (const Block& b : blocks_) {
      std::memcpy(gSaveBlockTable[b.row].address, b.bytes.data(), b.bytes.size());
    }
  }

 private:
  struct Block {
    int row;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Block> blocks_;
};

// Builds the new tables from the loaded file (gUnit...) and the kept force.
class Merge {
 public:
  Merge(const KeptTables& kept, MergeTables& out) : kept_(kept), out_(out) {
    std::fill(std::begin(keptMap_), std::end(keptMap_), -1);
    std::fill(std::begin(loadedMap_), std::end(loadedMap_), -1);
    std::fill(std::begin(keptFormMap_), std::end(keptFormMap_), -1);
    std::fill(std::begin(loadedFormMap_), std::end(loadedFormMap_), -1);
    for (LocRec& loc : out_.loc) loc = LocRec{-1, -1, 0, -1, -1, 0, 0, 0, -1, 0, 0};
    // The block's leading word is the loaded file's; its unit records come with the units.
    std::memcpy(out_.numbered.extra, gExtraBlock, kOpFireFilterOffset);
  }

  // Adds a unit; false when the table is full.
  bool Add(const UnitRec& unit, const LeaderRec* leader, const LocRec& loc, int old,
           bool fromFile) {
    if (count_ >= kMaxUnits) return false;
    const int u = count_++;
    (fromFile ? loadedMap_ : keptMap_)[old] = u;
    fromFile_[u] = fromFile;
    out_.unit[u] = unit;
    out_.loc[u] = loc;
    // The experience progress, op-fire filter and fire plan follow the unit to its new number.
    const NumberedTables* from = fromFile ? nullptr : &kept_.numbered;
    out_.numbered.unitExp[u] = from != nullptr ? from->unitExp[old] : gUnitExp[old];
    CopyUnitExtra(out_.numbered.extra, u, from != nullptr ? from->extra : gExtraBlock, old);
    if (leader != nullptr) {
      out_.leader[u] = *leader;
      out_.leader[u].LeaderUnit = static_cast<std::int16_t>(u);
      const int l = unit.LeaderIndex;
      std::memcpy(out_.numbered.leadExp[u], from != nullptr ? from->leadExp[l] : gLeadExp[l],
                  sizeof out_.numbered.leadExp[u]);
    }
    out_.unit[u].LeaderIndex = static_cast<std::int16_t>(u);
    const int f = unit.FormationIndex;
    out_.unit[u].FormationIndex = static_cast<std::int16_t>(AddFormation(f, fromFile));
    return out_.unit[u].FormationIndex >= 0 || f < 0 || f >= kMaxForms ? !overflow_ : false;
  }

  // The links of the units added from the file or the kept force, through their own maps.
  void TranslateLinks(bool crewLinks) {
    for (int u = 0; u < count_; ++u) {
      UnitRec& unit = out_.unit[u];
      const int* map = fromFile_[u] ? loadedMap_ : keptMap_;
      unit.CarriedBy = Translate(map, unit.CarriedBy);
      unit.FirstPassenger = Translate(map, unit.FirstPassenger);
      if (crewLinks || unit.Side == 1) unit.CrewLink = Translate(map, unit.CrewLink);
    }
    for (int f = 0; f < formCount_; ++f) {
      FormRec& form = out_.form[f];
      const int* map = formFromFile_[f] ? loadedMap_ : keptMap_;
      form.FormationLeader = Translate(map, form.FormationLeader);
      form.FormationHq = Translate(map, form.FormationHq);
      form.FirstHq = Translate(map, form.FirstHq);
    }
  }

  int NewIndexOfLoaded(int old) const { return loadedMap_[old]; }
  int count() const { return count_; }
  bool overflow() const { return overflow_; }

 private:
  static std::int16_t Translate(const int* map, int old) {
    if (old < 0 || old >= kMaxUnits) return -1;
    return static_cast<std::int16_t>(map[old]);
  }

  int AddFormation(int f, bool fromFile) {
    if (f < 0 || f >= kMaxForms) return -1;
    int* map = fromFile ? loadedFormMap_ : keptFormMap_;
    if (map[f] >= 0) return map[f];
    if (formCount_ >= kMaxForms) {
      overflow_ = true;
      return -1;
    }
    const int nf = formCount_++;
    map[f] = nf;
    formFromFile_[nf] = fromFile;
    out_.form[nf] = fromFile ? gForm[f] : kept_.form[f];
    out_.numbered.way[nf] = fromFile ? gWay[f] : kept_.numbered.way[f];
    out_.formCon[nf] = out_.form[nf].FormationSide == 1 ? 1 : 0;
    return nf;
  }

  const KeptTables& kept_;
  MergeTables& out_;
  int keptMap_[kMaxUnits];
  int loadedMap_[kMaxUnits];
  int keptFormMap_[kMaxForms];
  int loadedFormMap_[kMaxForms];
  bool fromFile_[kMaxUnits] = {};
  bool formFromFile_[kMaxForms] = {};
  int count_ = 0;
  int formCount_ = 0;
  bool overflow_ = false;
};

const LeaderRec* LeaderOf(const LeaderRec* table, const UnitRec& unit) {
  const int l = unit.LeaderIndex;
  return l >= 0 && l < kMaxUnits ? &table[l] : nullptr;
}

// The header fields the campaign keeps across a node's battle file.
void RestoreCampaignHeader(const ScenarioRec& kept) {
  ScenarioRec& s = gScenario;
  s.SideNation[0] = kept.SideNation[0];
  s.VictoryPoints[0] = kept.VictoryPoints[0];
  s.VictoryPoints[1] = kept.VictoryPoints[1];
  s.ResultTallies[0] = kept.ResultTallies[0];
  for (int i = 2; i < 14; ++i) s.ResultTallies[i] = kept.ResultTallies[i];  // node, fought, tallies
  s.RegionId = kept.RegionId;
  std::memcpy(reinterpret_cast<std::uint8_t*>(&s) + 253,
              reinterpret_cast<const std::uint8_t*>(&kept) + 253, 106);
  for (int i = 20; i < 42; ++i) s.LossTallies[i] = kept.LossTallies[i];  // this battle's losses
  s.SideMapEdge[1] = static_cast<std::uint8_t>(1 - (s.SideMapEdge[0] & 1));
}

}  // namespace

int LoadCampaignBattleKeepingCore(int campaign, int node, int fixed) {
  StopPaletteCycling();
  ResumeAnimations();
  const std::uint8_t kind = gCampNum;
  const std::int32_t money = gMoney;
  const std::int16_t mineBuy = gMineBuy;
  auto kept = std::make_unique<KeptTables>();
  auto out = std::make_unique<MergeTables>();
  std::memcpy(kept->unit, gUnit, sizeof kept->unit);
  std::memcpy(kept->leader, gLeader, sizeof kept->leader);
  std::memcpy(kept->form, gForm, sizeof kept->form);
  kept->scenario = gScenario;
  kept->numbered.TakeGlobals();
  const SavedGlobals before;

  if (!LoadGameFile(kSaveCampaignBattle, static_cast<std::int16_t>(campaign),
                    static_cast<std::int16_t>(node), nullptr)) {
    gCampNum = kind;
    return 0;
  }
  ResetMapBorder();
  FinishWaterHexes();
  RebuildBuildingFlags();
  gMoney = money;
  RestoreCampaignHeader(kept->scenario);

  // The new unit table: side 0's force, its auxiliaries from the file, then side 1 from the file.
  Merge merge(*kept, *out);
  bool full = false;
  for (int u = 0; u < kMaxUnits && !full; ++u) {
    if (fixed == 1) {
      const UnitRec& unit = gUnit[u];
      if (unit.InPlay == 0 || unit.Side != 0 || unit.AuxStatus != 0) continue;
      UnitRec core = unit;
      core.CoreUnit = 1;
      core.ReinforcementTurn = 0;
      core.ArrivalX = 0;
      core.ArrivalY = 0;
      full = !merge.Add(core, LeaderOf(gLeader, unit), gLoc[u], u, true);
    } else {
      const UnitRec& unit = kept->unit[u];
      if (unit.InPlay == 0 || unit.Side != 0) continue;
      full = !merge.Add(unit, LeaderOf(kept->leader, unit), gLoc[u], u, false);
    }
  }
  if (kind == kCampaignUser && gSecondCoreMerge == 0 && node > 0) {
    for (int u = 0; u < kMaxUnits && !full; ++u) {
      const UnitRec& unit = gUnit[u];
      if (unit.InPlay == 0 || unit.Side != 0 || unit.AuxStatus == 0) continue;
      full = !merge.Add(unit, LeaderOf(gLeader, unit), gLoc[u], u, true);
    }
  }
  for (int u = 0; u < kMaxUnits && !full; ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0 || unit.Side != 1) continue;
    full = !merge.Add(unit, LeaderOf(gLeader, unit), gLoc[u], u, true);
  }
  if (full || merge.overflow()) {
    // The force and the battle file's units do not fit the tables together: everything the load
    // brought in goes, the map objects and the file's other tables too.
    before.Restore();
    ShowPopUp(190, 41, 450, 55, "Too many units for this campaign battle");
    gLastKey = 0;
    return 0;
  }
  merge.TranslateLinks(true);
  // Side 1's dug-in markers follow their units.
  for (int u = 0; u < kMaxUnits; ++u) {
    const int n = merge.NewIndexOfLoaded(u);
    if (n < 0 || out->unit[n].Side != 1) continue;
    out->loc[kFirstDugInObject + n] = gLoc[kFirstDugInObject + u];
  }
  // The other map objects (objectives, minefields, markers) stay as the file has them.
  for (int o = kMaxUnits; o < 32000; ++o) {
    if (o >= kFirstDugInObject && o < kFirstDugInObject + kMaxUnits) continue;
    out->loc[o] = gLoc[o];
  }

  std::memcpy(gUnit, out->unit, sizeof gUnit);
  std::memcpy(gLeader, out->leader, sizeof gLeader);
  std::memcpy(gForm, out->form, sizeof gForm);
  std::memcpy(gLoc, out->loc, sizeof gLoc);
  std::memcpy(gFormCon, out->formCon, sizeof gFormCon);
  out->numbered.PutGlobals();
  ResetUnitCaches();
  CountUnits(-1);
  RepairFormationsAndLeaders();
  RebuildUnitCaches(false);
  AssignSideUniformSets();
  for (int u = 0; u < merge.count(); ++u) {
    SetUnitMapIcons(gUnit[u].Side, u);
    ChooseUnitSprites(u);
  }
  gCampNum = kind;
  gMineBuy = mineBuy;
  gMineBuy2[0] = mineBuy;
  return 1;
}

int ShowUserCampaignText(int campaign, int node, int kind, const char* buttonText,
                         int exitAllowed) {
  kind = std::clamp(kind, 0, 5);
  char path[64];
  std::snprintf(path, sizeof path, "campaigns/U%.3d%s%.3d.txt", std::clamp(campaign, 0, 1000),
                kTextKindLetters[kind], std::clamp(node, 0, 999));
  if (GetFileLength(path) <= 0) {
    if (kind == 5) return 1;
    std::snprintf(path, sizeof path, "%s", kFallbackTexts[kind]);
    if (GetFileLength(path) <= 0) return 1;
  }
  return RunTextBriefing(path, buttonText, exitAllowed != 0) ? 1 : 0;
}

namespace {

// The first start: the briefing of node 0 and the first force. False when the player left.
bool StartUserCampaign(int n) {
  if (ShowUserCampaignText(n, 0, 5, "Start", 1) == 0) return false;
  for (int side = 0; side < 2; ++side) {
    DeleteSideFormations(side);
    DeleteSideUnits(side);
  }
  gComputerSide = 1;
  gCamp = 1;
  gSpent = 0;
  gMineBuy = 0;
  gMineBuy2[0] = gMineBuy2[1] = 0;
  gAllowed = static_cast<std::int32_t>(std::min<std::int64_t>(
      std::llabs(std::int64_t{gUserCampaign.NodeBuildPoints[0]}), INT32_MAX));
  gUsrCampNum = static_cast<std::int16_t>(n);
  campaign::SetUserCampaignNumber(n);
  gMoney = 0;
  campaign::SetBattlesFought(0);
  const auto points0 = static_cast<std::uint16_t>(gPref[pref::kBattlePoints]);
  if (gAllowed == 0 && points0 > 0) gAllowed = points0;

  const NodeValues v = ReadNode(0);
  gScenario.SideNation[0] = static_cast<std::uint8_t>(std::min<int>(gUserCampaign.Nation, 99));
  gScenario.BattleYear = v.year;
  gScenario.BattleMonth = v.month;
  campaign::SetNode(0);
  campaign::ClearTallies();
  gScenario.SideNation[1] = v.enemy;
  gScenario.SideMission[0] = v.mission[0];
  gScenario.SideMission[1] = v.mission[1];
  gScenario.RegionId =
      static_cast<std::int16_t>(std::clamp<int>(gUserCampaign.NodeRegionId[0], 0, 349));
  campaign::ClearCampaignLosses();
  gCoreBuyRestriction = 0;
  gPurchaseNation[0] = gScenario.SideNation[0];
  gPurchaseNation[1] = gScenario.SideNation[1];

  const std::int16_t airControl = gAirControl;
  if (gUserCampaign.CoreType != kFixedCore) {
    BuyHeadquartersFormation(0);
    gAirControl = 0;
    const std::uint8_t bought = RunBuyUnitsScreen(0);
    gAirControl = airControl;
    if (bought == 0) return false;
  }
  gAirControl = airControl;
  campaign::SetResult(0, 0);
  campaign::SetStarted(1);
  gScenario.RegionId = 0;
  gScenario.ScenarioBattle = 1;
  return true;
}

// State 0: the node's battle, its map and forces, and side 0's purchase. False when the run ends.
bool SetUpNodeBattle(int n, int node, bool firstStart) {
  const NodeValues v = ReadNode(node);
  gScenario.RegionId = static_cast<std::int16_t>(node);
  gScenario.SideNation[1] = v.enemy;
  gScenario.BattleMonth = v.month;
  gScenario.BattleYear = v.year;
  gScenario.SideMission[0] = v.mission[0];
  gScenario.SideMission[1] = v.mission[1];
  gScenario.Visibility = v.visibility;
  gScenario.DeployLineX[0] = v.deployLine[0];
  gScenario.DeployLineX[1] = v.deployLine[1];
  gWideRiver = v.wideRiver;
  gBeach = v.beach;
  campaign::SetUserCampaignNumber(n);
  Turn() = 0;
  SetMouseCursor(nullptr, sal::kCursorHourglass);
  gMineBuy = 0;
  gMineBuy2[0] = gMineBuy2[1] = 0;
  if (!LoadGameFile(kSaveCampaignMap, static_cast<std::int16_t>(n), static_cast<std::int16_t>(node),
                    &gCampaignMapBlockList)) {
    SetMouseCursor(nullptr, sal::kCursorArrow);
    return false;
  }
  if (node > 0) {
    if (ShowUserCampaignText(n, node, 5, "Start", 1) == 0) return false;
    RefitCoreUnits();
    ReturnCrewsAtBattleEnd();
    ResetUnitsAfterBattle();
    RunRebuildScreen(0);
  }
  // A fixed core comes from node 0's battle file once, for the campaign's first battle; when the
  // campaign leads back to node 0 the force that fought on is kept.
  const bool fixed = node == 0 && firstStart && campaign::BattlesFought() == 0 &&
                     gUserCampaign.CoreType == kFixedCore;
  if (LoadCampaignBattleKeepingCore(n, node, fixed ? 1 : 0) == 0) return false;
  gCampNum = kCampaignUser;

  const int air = gUserCampaign.NodeAirStrikes[node];
  if (air < 0) {
    RollAirControl();
  } else {
    auto* bytes = reinterpret_cast<std::uint8_t*>(&gAirControl);
    bytes[1] = 0;
    bytes[0] = static_cast<std::uint8_t>(std::min(air, 50));
  }
  PlaceFixedAuxiliaries(1);
  if (SetCampaignBattlePoints(1) == 0) return false;
  PlaceFixedAuxiliaries(0);

  // The force just bought joins the node's battle.
  gSecondCoreMerge = 1;
  const int merged = LoadCampaignBattleKeepingCore(n, node, 0);
  gSecondCoreMerge = 0;
  gCampNum = kCampaignUser;
  if (merged == 0) {
    PlaceForcesOnStartEdges(-1);
    AutoDeploySide(1);
  } else {
    PlaceSideOnStartEdge(0);
  }
  RemoveCrewsAndLosses(0);
  gCampNum = kCampaignUser;
  gScenario.BattleMonth = v.month;
  gScenario.BattleYear = v.year;
  campaign::SetStarted(1);
  gCamp = 1;
  gScenario.BattleLength = v.length;
  SetMouseCursor(nullptr, sal::kCursorArrow);
  State() = kFlowDeploySide1;
  SetUpReinforcements();
  return true;
}

}  // namespace

void RunUserCampaign(int n) {
  n = std::clamp(n, 0, 1000);
  // The file is checked whole before it is used: a short or damaged one is refused.
  gUserCampaign = UserCampaignRec{};
  if (ReadUserCampaign(n) != UserCampaignRead::kLoaded || gUserCampaign.Name[0] == 0) {
    ShowLoadError(n);
    return;
  }
  gCampNum = kCampaignUser;
  // A battle left early in an earlier campaign of this run does not end this one, and one left
  // through EXIT GAME does not keep this one's battles from being scored.
  gGameEndedEarly = 0;
  gGameExited = 0;
  const bool firstStart = campaign::Started() == 0;
  if (firstStart && !StartUserCampaign(n)) return;

  while (campaign::Node() < kCampaignEndNode) {
    RequestOverviewRedraw();
    gPref[pref::kBattlePoints] = 0;
    gPref[pref::kBattlePoints + 1] = 0;
    const int node = campaign::Node();

    if (State() == kFlowNewBattle && !SetUpNodeBattle(n, node, firstStart)) return;
    if (State() == kFlowDeploySide1) {
      const NodeValues v = ReadNode(node);
      gWideRiver = v.wideRiver;
      gBeach = v.beach;
      Turn() = 0;
      PlaceForcesOnStartEdges(-1);
      SetUpReinforcements();
      if (!RunDeployMenu(0) || Turn() > 98) return;
      State() = kFlowDeploySide0;
    }
    if (State() == kFlowDeploySide0) {
      Turn() = 0;
      State() = kFlowSide0Turn;  // side 1 stands where its battle file placed it
      for (int side = 0; side < 2; ++side) {
        if (gSideIsComputer[side] == 0) {
          EntrenchSideUnits(static_cast<std::int16_t>(side));
        }
      }
      RefreshUnitFlagMarkers();
      for (int u = 0; u < std::min<int>(gUnitCount, kMaxUnits); ++u) {
        if (gUnit[u].InPlay == 0) continue;
        SetUnitMapIcons(gUnit[u].Side, u);
        ChooseUnitSprites(u);
      }
    }
    if (State() != kFlowScored) {
      PlayCampaignBattleTurns(true);
      if (Turn() > 98 || gGameEndedEarly == 1) return;
      ScoreBattle();
      if (IsLeadUnitLost(0)) {
        ShowSpecialBattleScreen(99);
        break;
      }
      State() = kFlowScored;
      const int kind = std::clamp(campaign::Result(0), -2, 2) + 2;
      ShowUserCampaignText(n, node, kind, "Go On", 0);
      campaign::SetNode(gUserCampaign.NodeNext[node][kind]);
      RunSaveGameList(false);
    }
    if (campaign::Node() < kCampaignEndNode) {
      State() = kFlowNewBattle;
      SetNodeDate(campaign::Node());
      ReturnCrewsAtBattleEnd();
      ResetUnitsAfterBattle();
      ApplyPostBattleExperience();
      RefitCoreUnits();
      campaign::SetBattlesFought(campaign::BattlesFought() + 1);
      ShowCampaignSummary(0);
    } else {
      ApplyPostBattleExperience();
      campaign::SetBattlesFought(campaign::BattlesFought() + 1);
    }
  }
  ShowCampaignSummary(1);
}
