// The data kit: makes every data file the programs read, in their own formats and through the
// project's own writers, under an install folder.
//
//   brixdatakit <install folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "datakit/battle_sheet.hpp"
#include "datakit/battle_texts.hpp"
#include "datakit/config_files.hpp"
#include "datakit/cursor_files.hpp"
#include "datakit/cycle_file.hpp"
#include "datakit/equipment_pictures.hpp"
#include "datakit/fonts.hpp"
#include "datakit/interface_shapes.hpp"
#include "datakit/launcher_pictures.hpp"
#include "datakit/menu_screens.hpp"
#include "datakit/name_tables.hpp"
#include "datakit/oob_content.hpp"
#include "datakit/palette_file.hpp"
#include "datakit/pref_sheet.hpp"
#include "datakit/quotations.hpp"
#include "datakit/sample_games.hpp"
#include "datakit/sample_map.hpp"
#include "datakit/sound_files.hpp"
#include "datakit/terrain_sets.hpp"
#include "datakit/terrain_zoom_caches.hpp"
#include "datakit/unit_icons.hpp"
#include "game/ai/computer_reactions.hpp"
#include "oob/oob_file.hpp"

namespace {

// Reports one step and passes its result through, so that calls can be chained with &&. The error
// is taken by reference: a writer called in the same argument list has finished before the text is
// read here, whichever argument is evaluated first.
bool Step(const char* what, bool ok, const std::string& error) {
  if (!ok) std::fprintf(stderr, "brixdatakit: %s: %s\n", what, error.c_str());
  return ok;
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 when a step fails and 0 when all data was written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: brixdatakit <install folder>\n");
    return 2;
  }
  // The sample battles reach the computer player through the battle rules' hook table.
  InstallComputerPlayerHooks();
  const std::filesystem::path install = argv[1];
  std::error_code ec;
  std::filesystem::path oobs = install / "game data" / "oobs";
  std::filesystem::path defaults = oobs / "default oobs";
  // Also makes the parents, so "game data" and "oobs" exist after this call.
  std::filesystem::create_directories(defaults, ec);
  std::filesystem::create_directories(oobs / "custom oobs", ec);
  // Step hands back the false it is given, so this prints the message and returns 1.
  if (ec) return Step("folders", false, ec.message()) ? 0 : 1;

  std::string error;
  // The && chain runs the writers in order and skips the rest after the first failure, leaving one
  // message on the error stream.
  bool ok = Step("game configuration", WriteKitGameConfig(install, &error), error) &&
            Step("unit editor names", WriteKitUnitEditorIni(install, &error), error) &&
            Step("launcher pictures", WriteKitLauncherPictures(install, &error), error) &&
            Step("fonts", WriteKitFonts(install, &error), error) &&
            Step("palette", WriteKitPalette(install, &error), error) &&
            Step("interface shapes", WriteKitInterfaceShapes(install, &error), error) &&
            Step("unit icons", WriteKitUnitIcons(install, &error), error) &&
            Step("cursors", WriteKitCursorFiles(install, &error), error) &&
            Step("menu screens", WriteKitMenuScreens(install, &error), error) &&
            Step("battle sheet", WriteKitBattleSheet(install, &error), error) &&
            Step("preferences sheet", WriteKitPrefSheet(install, &error), error) &&
            Step("name tables", WriteKitNameTables(install, &error), error) &&
            Step("sounds", WriteKitSounds(install, &error), error) &&
            Step("cycle table", WriteKitCycleFile(install, &error), error) &&
            Step("quotations", WriteKitQuotations(install, &error), error) &&
            Step("list pictures", WriteKitEquipmentPictures(install, &error), error) &&
            Step("terrain sets", WriteKitTerrainSets(install, &error), error) &&
            Step("terrain zoom caches", WriteKitTerrainZoomCaches(install, &error), error) &&
            Step("sample map", WriteKitSampleMap(install, &error), error) &&
            Step("battle texts", WriteKitBattleTexts(install, &error), error);
  // Testing ok in the loop condition skips the nations altogether if a step above failed, and ends
  // the loop after the first nation that fails.
  for (int nation = 1; ok && nation <= 99; ++nation) {
    ok = Step("OOB files", WriteKitOob(nation, oobs, &error), error) &&
         Step("OOB texts", WriteKitOobTexts(nation, install / "game data" / "text", &error), error);
    // The factory set is the same file.
    const std::string name = NationOobFileName(nation);
    // Overwriting lets the kit run again on the same folder; without it, a copy left by an earlier
    // run would make this call fail.
    std::filesystem::copy_file(oobs / name, defaults / name,
                               std::filesystem::copy_options::overwrite_existing, ec);
    // The leading ok keeps a failure from the two writers above; without it a copy that worked
    // would turn ok back to true.
    ok = ok && Step("default OOB set", !ec, ec.message());
  }
  // The samples are bought from the OOB files.
  ok = ok && Step("sample games", WriteKitSampleGames(install, &error), error);
  if (ok) std::printf("Data written to %s\n", install.string().c_str());
  return ok ? 0 : 1;
}
