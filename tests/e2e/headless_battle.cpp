/*
 * Plays a whole battle of the game with no person at the keys, by wrapping three of its functions
 * at link time. Run sets up clock, message sink and working folder, resets g_robot and starts the
 * program; control then comes back through the __wrap functions at the end. An input poll goes to
 * OnPoll, which recognises the screen by its buttons and posts at most one press, while the turn
 * and fire wrappers note what the units do. What they learn reaches the caller's RunResult through
 * g_robot.result. The robot, the working directory and the game's tables are shared by the
 * process, so runs must follow one another.
 */
#include "tests/e2e/headless_battle.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <sstream>

#include "datakit/battle_sheet.hpp"
#include "datakit/cursor_files.hpp"
#include "datakit/cycle_file.hpp"
#include "datakit/fonts.hpp"
#include "datakit/interface_shapes.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/name_tables.hpp"
#include "datakit/oob_content.hpp"
#include "datakit/palette_file.hpp"
#include "datakit/pref_sheet.hpp"
#include "datakit/unit_icons.hpp"
#include "game/ai/computer_turn.hpp"
#include "game/ai/unit_moves.hpp"
#include "game/data/fire_state.hpp"
#include "game/data/globals.hpp"
#include "game/data/random.hpp"
#include "game/data/save_container.hpp"
#include "game/flow/battle_flow.hpp"
#include "game/shell/main_menu.hpp"
#include "game/shell/menus.hpp"
#include "game/shell/startup.hpp"
#include "game/shell/waits.hpp"
#include "platform/clock/clock.hpp"
#include "platform/msgbox/message_box.hpp"
#include "platform/sal/sal.hpp"
#include "tests/support/temp_dir.hpp"

// The robot reads each screen when it polls for input, and the save point sits at the start of a
// side's computer turn: both calls are wrapped at link time.
extern "C" std::int16_t __real__Z13PollMenuInputi(int consume);
// The names are the C++ mangled ones: 15RunComputerTurn is the name with its length and the last s
// one short parameter. If the game function changes its name or parameters, this declaration, its
// __wrap twin and the linker's wrap option must change with it.
extern "C" void __real__Z15RunComputerTurns(std::int16_t side);
// Wrapped as well, to learn whether a fire order led to a shot; the two s at the end are the two
// short parameters.
extern "C" std::int16_t __real__Z12FireAtTargetss(std::int16_t unit, std::int16_t shots);

namespace headless_battle {

namespace fs = std::filesystem;

namespace {

// The nations of the battle (the kit's OOB files for both are written).
constexpr int kNation0 = 12;
constexpr int kNation1 = 11;
// The battle ends by the rules at the latest after turn 98 of a side; no played battle needs more
// computer turns than this, so a run past it is stuck.
constexpr int kTurnLimit = 2 * 99 + 2;
// Polls on one screen without any progress before the robot calls the run stuck.
constexpr int kPollLimit = 400;

// The phase moves forward within a run and does not go back. kInBattle starts with the press that
// leaves the main menu, so it covers the set-up screens too; a failure at the main menu goes
// straight to kLeaving.
enum class Phase { kAtMenu, kInBattle, kReported, kLeaving };

// All that the robot remembers between two polls. Run replaces it as a whole at the start, so no
// count or flag of an earlier run is left; save and result are borrowed from the caller of the run
// and are not owned.
struct Robot {
  bool active = false;
  bool loadSaved = false;
  const SavePoint* save = nullptr;
  bool saveDone = false;
  std::uint32_t seed = 1;
  // Set with the first press of CONTINUE on the set-up screen; from then on OnPoll sets the seed
  // at every poll of that screen.
  bool continuePending = false;
  // Counts the visits on which OnMainMenu looked for a way to start the battle, not raw polls: the
  // polls skipped by wait are not in it.
  int menuPolls = 0;
  std::chrono::steady_clock::time_point firstTurn;
  bool leftMenu = false;  // a screen other than the main menu polled since the battle started
  Phase phase = Phase::kAtMenu;
  // Polls still to let pass before the next press, so that the program can take in the last one
  // and redraw. After a click it is 5: five polls count it down to 0 and the sixth acts again.
  int wait = 0;
  int idlePolls = 0;
  RunResult* result = nullptr;
};

Robot g_robot;

// The first reason is kept, since later ones are mostly its consequences, such as a missing button
// after an unexpected screen.
void Fail(const std::string& why) {
  if (g_robot.result != nullptr && g_robot.result->failure.empty()) g_robot.result->failure = why;
}

ButtonRec* Button(int id, const char* text = nullptr) {
  return FindScreenButton(id, text);
}

// Goes through PostEscape and then waits three polls, fewer than after a click. idlePolls is left
// as it is, for ESC does not count as progress.
void PressEscape() {
  PostEscape();
  g_robot.wait = 3;
}

// A click on the middle of the button, as a player's mouse gives it.
void Click(const ButtonRec* b) {
  // A missing button does not stop the run: the fault is noted and ESC is tried instead, so the
  // program can still find its way to the main menu and EXIT.
  if (b == nullptr) {
    Fail("a button the robot wanted is not on the screen");
    PressEscape();
    return;
  }
  if (g_robot.result != nullptr) {
    g_robot.result->actions.push_back("click " + std::to_string(b->id) + " " + b->text);
  }
  PostClick(b);
  g_robot.wait = 5;
  g_robot.idlePolls = 0;
}

// The word holds one flag byte per side, side 0 in the low one. For 0x0100 side 0 gives false and
// side 1 gives true. The cast to unsigned keeps the sign out of the shift.
bool SideByte(std::int16_t word, int side) {
  return ((static_cast<std::uint16_t>(word) >> (8 * side)) & 0xFF) != 0;
}

// Positions, status, men, damage and experience of every unit in play.
std::uint64_t UnitHash() {
  std::uint64_t hash = 1469598103934665603ull;
  // Exclusive-or and then multiply, as FNV-1a does, but on whole values instead of bytes. The
  // result depends on the order, so the fields below must keep theirs for hashes to stay
  // comparable.
  auto mix = [&hash](std::int64_t v) {
    hash ^= static_cast<std::uint64_t>(v);
    hash *= 1099511628211ull;
  };
  for (int u = 0; u < std::min<int>(gUnitCount, kMaxUnits); ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0) continue;
    // The unit number goes in as well, so two units that trade places and states give another
    // hash.
    for (std::int64_t v : {std::int64_t{u}, std::int64_t{unit.Status}, std::int64_t{unit.Men},
                           std::int64_t{unit.Damage}, std::int64_t{gLoc[u].X},
                           std::int64_t{gLoc[u].Y}, std::int64_t{unit.Experience}}) {
      mix(v);
    }
  }
  return hash;
}

// Grows the list on demand, so units never noted in between keep the default side of -1. The
// pointer is good until the next call, which may move the list. Numbers outside the unit table
// give null.
UnitTrack* Track(int unit) {
  if (g_robot.result == nullptr || unit < 0 || unit >= kMaxUnits) return nullptr;
  std::vector<UnitTrack>& units = g_robot.result->units;
  if (static_cast<int>(units.size()) <= unit) units.resize(static_cast<std::size_t>(unit) + 1);
  return &units[static_cast<std::size_t>(unit)];
}

// Notes where every unit in play stands on its own.
void TrackPlaces() {
  for (int u = 0; u < std::min<int>(gUnitCount, kMaxUnits); ++u) {
    const UnitRec& unit = gUnit[u];
    // A carried unit has its carrier's place, not one of its own, so it is passed over until it
    // stands alone; its start is then the hex where it is first seen.
    if (unit.InPlay == 0 || unit.OffMap != 0 || unit.CarriedBy >= 0) continue;
    const int x = gLoc[u].X, y = gLoc[u].Y;
    if (x < 0 || y < 0) continue;
    UnitTrack* t = Track(u);
    if (t == nullptr) continue;
    t->side = unit.Side & 1;
    t->unitClass = unit.UnitClass;
    if (!t->placed) {
      t->placed = true;
      t->startX = x;
      t->startY = y;
    } else if (x != t->startX || y != t->startY) {
      // Stays true once set: a unit that starts on 5,7, is seen on 6,7 and comes back to 5,7 still
      // counts as moved.
      t->moved = true;
    }
  }
}

void TrackLosses() {
  if (g_robot.result == nullptr) return;
  for (int u = 0; u < static_cast<int>(g_robot.result->units.size()); ++u) {
    UnitTrack& t = g_robot.result->units[static_cast<std::size_t>(u)];
    // A unit that was never placed is not counted as lost, whatever its record says. The status
    // test takes in kStatusAbandoned and every status numbered above it.
    t.lost = t.placed && (gUnit[u].Status >= kStatusAbandoned || gUnit[u].Men == 0);
  }
}

// The main menu: start the battle (new, or the saved one), or leave once the report was seen.
void OnMainMenu() {
  if (g_robot.phase == Phase::kReported || g_robot.phase == Phase::kLeaving) {
    g_robot.phase = Phase::kLeaving;
    Click(Button(999, "EXIT"));
    return;
  }
  // The phase changes when the click is posted, not when the menu has acted on it, so being in
  // battle with the main menu still up is normal until another screen was polled.
  if (g_robot.phase == Phase::kInBattle && !g_robot.leftMenu) {
    // The click has not reached the menu yet: press again.
    if (++g_robot.menuPolls > kPollLimit) {
      Fail("the main menu did not start the battle");
      g_robot.phase = Phase::kLeaving;
      Click(Button(999, "EXIT"));
      return;
    }
    // Presses the last button of the way in again: START for a saved game, BATTLE for a new one.
    // The random source is not seeded a second time here.
    Click(Button(g_robot.loadSaved ? 101 : 4));
    return;
  }
  // Another screen was seen and now the main menu is back, but the phase never became kReported,
  // so the battle ended without its report.
  if (g_robot.phase == Phase::kInBattle) {
    Fail("the battle returned to the main menu without a report (flow state " +
         std::to_string(gScenario.BattleFlowState) + ", turn " +
         std::to_string(gScenario.CurrentTurn) + ", computer side " +
         std::to_string(gComputerSide) + ", " + std::to_string(g_robot.result->turnsPlayed) +
         " computer turns)");
    g_robot.phase = Phase::kLeaving;
    Click(Button(999, "EXIT"));
    return;
  }
  if (++g_robot.menuPolls > kPollLimit) {
    Fail("the main menu did not start the battle");
    g_robot.phase = Phase::kLeaving;
    Click(Button(999, "EXIT"));
    return;
  }
  if (!g_robot.loadSaved) {
    g_robot.phase = Phase::kInBattle;
    // The battle's draws before its set-up (its length) come from the seed.
    SeedRandom(g_robot.seed);
    Click(Button(4, "BATTLE"));
    return;
  }
  // The saved-game list, the save's row, START.
  if (Button(997) == nullptr) {
    // Loading takes several visits, one press on each: open the list, choose the row, press START.
    // Each visit reads the screen anew, so a press that got lost is simply made again.
    Click(Button(200));
    return;
  }
  // The row's id is 500 plus the slot, so slot 1 is button 501.
  ButtonRec* row = Button(500 + g_robot.save->slot);
  if (row == nullptr) {
    Fail("the saved game is not in the list");
    g_robot.phase = Phase::kLeaving;
    Click(Button(999, "EXIT"));
    return;
  }
  // START has to wait until the row is marked in its state, or the menu would have no chosen save
  // to load.
  if ((row->state & 2) == 0) {
    Click(row);
    return;
  }
  g_robot.phase = Phase::kInBattle;
  Click(Button(101, "START"));
}

// The battle set-up: the computer plays, buys for and deploys both sides.
void OnBattleSetup() {
  // The value 3 stands for both sides, 0 and 1 for one of them. Only one button is pressed per
  // visit; the next visit reads the flags again and goes on with what is still missing.
  const bool computer0 = gComputerSide == 0 || gComputerSide == 3;
  const bool computer1 = gComputerSide == 1 || gComputerSide == 3;
  if (!computer0) return Click(Button(180));
  if (!computer1) return Click(Button(182));
  for (int side = 0; side < 2; ++side) {
    // The ids go in steps of two: 380 and 382 for buying, 480 and 482 for deploying. Side 0 gets
    // both before side 1 is looked at.
    if (!SideByte(gCompBuy, side)) return Click(Button(380 + 2 * side));
    if (!SideByte(gCompDeploy, side)) return Click(Button(480 + 2 * side));
  }
  // The set-up screen seeds the random source from the clock at every pass; the battle takes the
  // seed of the pass that reads CONTINUE. The robot gives that pass the battle's seed, as a
  // player who pressed CONTINUE at that moment would.
  g_robot.continuePending = true;
  Click(Button(199));
}

// The player-control menu of a loaded game: both sides computer.
void OnPlayerControl() {
  // As in the set-up, a side is switched by one press and its flag read again on the next visit;
  // Continue is pressed once both flags are set.
  if (gSideIsComputer[0] == 0) return Click(Button(180));
  if (gSideIsComputer[1] == 0) return Click(Button(182));
  Click(Button(199));
}

// The order of the steps matters. The screen is recognised and the seed set on every poll, also
// while wait runs; the presses come after it. The main menu is tested before the battle's flow
// state, which may still hold the last battle's value.
void OnPoll() {
  const bool menu = Button(4, "BATTLE") != nullptr && Button(999, "EXIT") != nullptr;
  // Noted ahead of the wait test, or a screen that is up just during the skipped polls would be
  // missed and OnMainMenu would press the start button again.
  if (!menu && g_robot.phase == Phase::kInBattle) g_robot.leftMenu = true;
  const bool setup = Button(199, "CONTINUE") != nullptr && Button(380) != nullptr;
  // Stands before the wait test because the set-up goes on seeding from the clock while the posted
  // click is on its way. With seed 1 the draws before the set-up come from 1 and the battle from
  // 2.
  if (setup && g_robot.continuePending) SeedRandom(g_robot.seed + 1);
  if (g_robot.wait > 0) {
    --g_robot.wait;
    return;
  }
  if (menu) return OnMainMenu();
  if (setup) return OnBattleSetup();
  // The label match respects case, so "Continue" here and "CONTINUE" on the set-up screen tell
  // apart two screens that both use id 199.
  if (Button(199, "Continue") != nullptr && Button(180) != nullptr) return OnPlayerControl();
  const std::uint8_t state = gScenario.BattleFlowState;
  if (g_robot.phase == Phase::kInBattle &&
      (state == kFlowScored || state == kFlowPbemScored0 || state == kFlowPbemScored1)) {
    // The battle report is on screen: note it and leave it.
    g_robot.result->report = TakeReport();
    TrackLosses();
    if (g_robot.result->turnsPlayed > 0) {
      g_robot.result->turnSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - g_robot.firstTurn)
              .count();
    }
    g_robot.phase = Phase::kReported;
    return PressEscape();
  }
  // After the report, or after a failure, any screen that is not the main menu or a set-up is left
  // by ESC until the main menu comes and OnMainMenu presses EXIT.
  if (g_robot.phase == Phase::kReported || g_robot.phase == Phase::kLeaving) return PressEscape();
  if (++g_robot.idlePolls > kPollLimit) {
    std::string ids;
    for (const ButtonRec* b = gScreenMenu.first; b != nullptr; b = b->next) {
      ids += ' ';
      ids += std::to_string(b->id);
      ids += ':';
      ids += b->text;
    }
    Fail("stuck on a screen whose buttons are" + ids);
    // Starting the count anew gives ESC time to work; if the screen stays, the next ESC follows
    // after another 401 idle polls.
    g_robot.idlePolls = 0;
    PressEscape();
  }
}

// The processor time this thread has used.
double ThreadCpuSeconds() {
  // Counts this thread's work alone, so other load on the machine does not add to it as it does to
  // the real time.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs before the real computer turn. The wrapper raises turnsPlayed after this call, so a count
// of 0 here means the first turn.
void OnComputerTurn(std::int16_t side) {
  if (g_robot.result != nullptr && g_robot.result->turnsPlayed == 0) {
    g_robot.firstTurn = std::chrono::steady_clock::now();
  }
  if (g_robot.result != nullptr) {
    // Taken before the save point sets the seed, so the line for that turn shows the random state
    // the battle arrived with. Comparing two runs' traces shows the first turn at which they
    // differ.
    g_robot.result->trace.push_back(
        std::to_string(gScenario.CurrentTurn) + "/" + std::to_string(side) + " rng " +
        std::to_string(GetRandomState()) + " units " + std::to_string(gUnitCount) + " state " +
        std::to_string(UnitHash()) + " len " + std::to_string(gScenario.BattleLength) + " map " +
        std::to_string(gMaxX) + "x" + std::to_string(gMaxY));
  }
  TrackPlaces();
  const SavePoint* save = g_robot.save;
  if (save == nullptr || g_robot.saveDone) return;
  if (gScenario.CurrentTurn != save->turn || side != save->side) return;
  // Set in both kinds of run, so that the seed is set once even if this turn and side come round
  // again, and so that Run can tell whether the point was reached.
  g_robot.saveDone = true;
  if (!g_robot.loadSaved) {
    g_robot.result->saved =
        SaveGameFile(kSaveGame, static_cast<std::int16_t>(save->slot), 0, &gRecorderBlockList);
    // What a save does not hold is gone after a load as well: the computer's objective hexes.
    ClearSideObjectives();
  } else {
    g_robot.result->resumed = true;
  }
  // Last, after the save and the clearing, so that nothing drawn by them can shift the numbers.
  // The saving and the loading run go into this turn with the same random state.
  SeedRandom(save->reseed);
}

std::string IniText(const BattleSettings& s) {
  std::ostringstream ini;
  ini << "[screen]\nCheckForTaskbar=0\nShowIntro=0\nLaunchInFullScreen=0\nScreenWidth="
      << s.screenWidth << "\nUseDXInWindows=0\nUseLargeFont=0\n\n"
      << "[game]\nVTBPlayer0=" << kNation0 << "\nVTBPlayer1=" << kNation1
      << "\nVTBScenarioMonth=6\nVTBScenarioYear=" << s.year
      << "\nVTBRangeCode=1\nVTBInterfaceClick=0\nDelayAdjust=0\n\n"
         "[graphics]\nGraphdelay=40\nUnitMoveDelay=5\nShellExpDelay=25\nShellExpDelayMulti=3\n"
         "Defaultspeed=30\nDefaultshotDelay=5\nMissilesSpeed=7\nMGspeed=45\nMGshotDelay=2\n";
  return ini.str();
}

std::string PreferencesText(const BattleSettings& s) {
  std::ostringstream ini;
  ini << "[PREFERENCES]\nPREF_MUSIC=0\nPREF_SOUND=0\nPREF_DELAY=0\nPREF_ANIMATION="
      << (s.animations ? 1 : 0) << "\nPREF_MAP_WIDTH=" << s.mapWidth
      << "\nPREF_MAP_HEIGHT=" << s.mapHeight << "\nPREF_POINT0=" << s.points << "\n";
  // The key is left out when points1 is 0, so that side 1's points follow from side 0's.
  if (s.points1 > 0) ini << "PREF_POINT1=" << s.points1 << "\n";
  return ini.str();
}

RunResult Run(const GameFolder& folder, const BattleSettings& settings, const SavePoint* save,
              bool loadSaved) {
  RunResult result;
  if (!folder.ok()) {
    result.failure = "no game folder: " + folder.error();
    return result;
  }
  clocks::ManualClock clock;
  // The clock moves by itself when it is read, so waits in the program come to an end without real
  // time passing. The measured seconds use the steady clock and are not touched by it.
  clock.SetAutoStep(1);
  // The product is a 32-bit unsigned one and wraps for seeds above 4294967; different small seeds
  // start the clock 1000 apart.
  clock.Advance(settings.seed * 1000u);
  clocks::ScopedClock scoped_clock(&clock);
  msgbox::RecordingSink messages;
  msgbox::ScopedSink scoped_sink(&messages);
  const fs::path previous = fs::current_path();
  // The program finds its files relative to the working directory, so this must come before the
  // start; the old directory is put back below, before the folder can be removed.
  fs::current_path(folder.path());
  const std::uint8_t delays = gDelaysEnabled;
  gDelaysEnabled = 0;

  g_robot = Robot{};
  // From here the wrappers act for the robot; they leave the run alone again once active is
  // cleared, and result must be cleared too, as it points to a local of this function.
  g_robot.active = true;
  g_robot.loadSaved = loadSaved;
  g_robot.save = save;
  g_robot.seed = settings.seed;
  g_robot.result = &result;
  sal::SalScriptInput({});
  result.exitCode = RunWinVtQor(Backends::kNull);
  g_robot.active = false;
  g_robot.result = nullptr;

  gDelaysEnabled = delays;
  fs::current_path(previous);
  for (const auto& m : messages.messages) result.messages.push_back(m.caption + ": " + m.text);
  // The checks go from cause to consequence: the robot's own reason stays if there is one, then a
  // missing report, then a save point that was not reached.
  if (result.failure.empty() && !result.report.shown) result.failure = "no battle report";
  if (result.failure.empty() && save != nullptr && !g_robot.saveDone) {
    result.failure = "the battle never reached the save point";
  }
  return result;
}

}  // namespace

void (*gPollHook)() = nullptr;
void (*gTurnEndHook)(std::int16_t side) = nullptr;

ButtonRec* FindScreenButton(int id, const char* text) {
  ButtonRec* b = FindButton(&gScreenMenu, id);
  if (b == nullptr) return nullptr;
  // The text may be any part of the label. With the same id but another label the button counts as
  // absent, which is how OnPoll tells screens apart.
  if (text != nullptr && std::strstr(b->text, text) == nullptr) return nullptr;
  return b;
}

void PostEscape() {
  sal::SalPostMessage(sal::kWmKeyDown, sal::kVkEscape, 0);
}

void PostClick(const ButtonRec* b) {
  // A button's rectangle is relative to its pane. In a pane that starts at x 100, a button from 20
  // to 60 is clicked at 140. The clamp keeps a bad pane number inside the table, and a null pane
  // counts as starting at 0,0.
  const PaneHandle pane = gPane[std::clamp<int>(gScreenMenu.pane, 0, kPaneCount - 1)];
  const int x = (pane != nullptr ? pane->x0 : 0) + (b->x0 + b->x1) / 2;
  const int y = (pane != nullptr ? pane->y0 : 0) + (b->y0 + b->y1) / 2;
  sal::SalPostMessage(sal::kWmMouseMove, 0, sal::PackPoint(x, y));
  sal::SalPostMessage(sal::kWmLButtonDown, 0, sal::PackPoint(x, y));
}

BattleReport TakeReport() {
  BattleReport r;
  r.shown = true;
  r.turn = gScenario.CurrentTurn;
  r.battleLength = gScenario.BattleLength;
  for (int side = 0; side < 2; ++side) {
    const std::int32_t points = gScenario.VictoryPoints[side];
    const std::int16_t result = gScenario.ResultTallies[side];
    const std::uint16_t men = gScenario.SideMenLost[side];
    r.victoryPoints[side] = points;
    r.result[side] = result;
    r.menLost[side] = men;
  }
  // The header is packed: its fields are read by value.
  for (std::size_t i = 0; i < sizeof gScenario.LossTallies / sizeof(std::int32_t); ++i) {
    const std::int32_t tally = gScenario.LossTallies[i];
    r.tallies.push_back(tally);
  }
  for (int o = 0; o < 21; ++o) {
    const int owner = gScenario.ObjectiveOwner[o];
    r.objectiveOwners.push_back(owner);
  }
  for (int u = 0; u < std::min<int>(gUnitCount, kMaxUnits); ++u) {
    const UnitRec& unit = gUnit[u];
    if (unit.InPlay == 0) continue;
    const int side = unit.Side & 1;
    ++r.unitsInPlay[side];
    // Goes by status alone, while TrackLosses also counts a unit without men, so the two numbers
    // need not agree.
    if (unit.Status >= kStatusAbandoned) ++r.unitsLost[side];
  }
  r.unitHash = UnitHash();
  return r;
}

std::string Describe(const BattleReport& r) {
  std::ostringstream out;
  out << "turn " << r.turn << " of " << r.battleLength << ", points " << r.victoryPoints[0] << "/"
      << r.victoryPoints[1] << ", result " << r.result[0] << "/" << r.result[1] << ", men lost "
      << r.menLost[0] << "/" << r.menLost[1] << ", units " << r.unitsInPlay[0] << "/"
      << r.unitsInPlay[1] << " (lost " << r.unitsLost[0] << "/" << r.unitsLost[1] << "), hash "
      << std::hex << r.unitHash;
  return out.str();
}

GameFolder::GameFolder(const BattleSettings& settings) {
  std::error_code ec;
  // The process id keeps test processes apart and the object's address keeps folders alive in one
  // process apart.
  path_ = fs::temp_directory_path() /
          ("headless_battle_" + std::to_string(::getpid()) + "_" +
           std::to_string(reinterpret_cast<std::uintptr_t>(this) & 0xFFFFFF));
  // Clears what an earlier process with the same number may have left behind.
  fs::remove_all(path_, ec);
  fs::create_directories(path_ / "game data" / "oobs", ec);
  fs::create_directories(path_ / "Saved Games", ec);
  std::string error;
  // The chain stops at the first writer that fails, so error holds that writer's reason.
  const bool written = WriteKitFonts(path_, &error) && WriteKitPalette(path_, &error) &&
                       WriteKitInterfaceShapes(path_, &error) && WriteKitUnitIcons(path_, &error) &&
                       WriteKitCursorFiles(path_, &error) && WriteKitMenuScreens(path_, &error) &&
                       WriteKitBattleSheet(path_, &error) && WriteKitPrefSheet(path_, &error) &&
                       WriteKitNameTables(path_, &error) && WriteKitCycleFile(path_, &error) &&
                       WriteKitOob(kNation0, path_ / "game data" / "oobs", &error) &&
                       WriteKitOob(kNation1, path_ / "game data" / "oobs", &error);
  if (!written) {
    // ok() looks at nothing but this text, so it must not stay empty after a failure.
    error_ = error.empty() ? "the data kit could not be written" : error;
    return;
  }
  test_support::WriteText(path_ / "game data" / "BRIXGAME.INI", IniText(settings));
  test_support::WriteText(path_ / "game data" / "Game Preferences.ini", PreferencesText(settings));
}

GameFolder::~GameFolder() {
  std::error_code ec;
  // The error code form does not throw, as a destructor must not; a folder that cannot be removed
  // stays.
  fs::remove_all(path_, ec);
}

RunResult PlayNewBattle(const GameFolder& folder, const BattleSettings& settings,
                        const SavePoint* save) {
  return Run(folder, settings, save, false);
}

RunResult PlaySavedBattle(const GameFolder& folder, const BattleSettings& settings,
                          const SavePoint& save) {
  return Run(folder, settings, &save, true);
}

}  // namespace headless_battle

extern "C" std::int16_t __wrap__Z13PollMenuInputi(int consume) {
  // The robot goes first, so that a press it posts is already waiting when the real poll looks for
  // input. gPollHook gets its turn when no battle is run.
  if (headless_battle::g_robot.active) {
    headless_battle::OnPoll();
  } else if (headless_battle::gPollHook != nullptr) {
    headless_battle::gPollHook();
  }
  return __real__Z13PollMenuInputi(consume);
}

extern "C" void __wrap__Z15RunComputerTurns(std::int16_t side) {
  using headless_battle::g_robot;
  if (g_robot.active) {
    headless_battle::OnComputerTurn(side);
    // The count goes up before the turn is played, so the limit of 200 is passed at the 201st
    // call.
    if (g_robot.result != nullptr && ++g_robot.result->turnsPlayed > headless_battle::kTurnLimit) {
      // Ends the battle so that the test can report the fault instead of hanging.
      headless_battle::Fail("more computer turns than any battle has");
      gScenario.CurrentTurn = 99;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = headless_battle::ThreadCpuSeconds();
  __real__Z15RunComputerTurns(side);
  // The clocks were read right before the real call, so the save, the trace and the place tracking
  // are not in the measured time.
  if (g_robot.active && g_robot.result != nullptr) {
    g_robot.result->computerSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_robot.result->computerCpuSeconds += headless_battle::ThreadCpuSeconds() - cpu_start;
  }
  if (g_robot.active) {
    // The second look, after the turn, catches units that moved or were set down during it.
    headless_battle::TrackPlaces();
    if (headless_battle::gTurnEndHook != nullptr) headless_battle::gTurnEndHook(side);
  }
}

extern "C" std::int16_t __wrap__Z12FireAtTargetss(std::int16_t unit, std::int16_t shots) {
  const std::int16_t result = __real__Z12FireAtTargetss(unit, shots);
  if (headless_battle::g_robot.active && gShotFired != 0) {
    if (headless_battle::UnitTrack* t = headless_battle::Track(unit)) {
      t->fired = true;
      // A unit can fire before TrackPlaces has seen it, having been carried for instance; side and
      // class are then filled in here, so that its record is not left at the default side.
      if (t->side < 0 && unit >= 0 && unit < kMaxUnits) {
        t->side = gUnit[unit].Side & 1;
        t->unitClass = gUnit[unit].UnitClass;
      }
    }
  }
  return result;
}
