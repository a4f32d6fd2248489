// A small command-line companion of the OOB library: it makes a sample order of battle for one
// nation under "game data/oobs" of the current folder (unless that nation's file exists), reads
// it back, lists what it holds and writes its three CSV dumps beside it.
//
//   oobtool [nation]     default nation 12
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "oob/oob_csv_dump.hpp"
#include "oob/oob_file.hpp"
#include "oob/oob_tables.hpp"
#include "platform/files/files.hpp"

namespace {

void MakeSample(int nation) {
  // An empty image of the right size, filled through the editor's own records and writer.
  std::vector<std::uint8_t> empty(oob_layout::kFileSize, 0);
  files::WriteResult made =
      files::WriteFileAtomic(files::ResolveIn(gOobFolder, NationOobFileName(nation)), empty);
  if (!made.ok) {
    std::fprintf(stderr, "oobtool: %s\n", made.error.c_str());
    std::exit(1);
  }
  if (LoadNationOob(nation) != kOobLoadOk) std::exit(1);

  auto n = static_cast<std::uint8_t>(nation);
  gOobData.title = "Sample order of battle";
  gOobData.weapons[1] = TOobWeapon{"5.56mm Rifle", 1, 0, 1, 2, 6, 0, 0, 20, 4, 0, 0, 0};
  gOobData.weapons[2] = TOobWeapon{"7.62mm MG", 3, 0, 1, 3, 8, 1, 1, 18, 8, 0, 0, 0};
  gOobData.weapons[3] = TOobWeapon{"120mm L44", 6, 120, 8, 20, 40, 60, 60, 60, 40, 50, 70, 60};

  TOobUnit rifles{};
  rifles.name = "Rifle Squad";
  rifles.classId = 1;
  rifles.size = 1;
  rifles.crew = 9;
  rifles.weapons = {1, 2, 0, 0};
  rifles.rounds = {{{90, 0}, {60, 0}, {0, 0}, {0, 0}}};
  rifles.speed = 5;
  rifles.nation = n;
  rifles.firstYear = 60;
  rifles.lastYear = 125;
  rifles.firstMonth = 1;
  rifles.lastMonth = 12;
  rifles.cost = 25;
  rifles.moveClass = 1;
  rifles.vision = 5;
  gOobData.units[1] = rifles;

  TOobUnit tank = rifles;
  tank.name = "MBT 120mm";
  tank.classId = 13;
  tank.size = 4;
  tank.crew = 4;
  tank.weapons = {3, 2, 0, 0};
  tank.rounds = {{{20, 20}, {40, 0}, {0, 0}, {0, 0}}};
  tank.speed = 18;
  tank.armour[kSteelArmour] = {60, 20, 10, 70, 30, 15, 5};
  tank.armour[kHeatArmour] = {90, 25, 12, 100, 35, 18, 6};
  tank.moveClass = 4;
  tank.cost = 180;
  tank.firstYear = 80;
  gOobData.units[2] = tank;

  gOobData.formations[1] =
      TOobFormation{"Battalion HQ", n, 60, 1, 125, 12, 10, 5, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0};
  gOobData.formations[2] =
      TOobFormation{"Tank Platoon", n, 80, 1, 125, 12, 1, 1, {2, 2, 2, 2, 0, 0, 0, 0, 0, 0}, 5, 0};
  if (SaveNationOob(nation, gOobFolder) != kOobSaveOk) std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  int nation = argc > 1 ? std::atoi(argv[1]) : 12;
  if (nation < 1 || nation > 99) {
    std::fprintf(stderr, "oobtool: the nation must be 1 to 99\n");
    return 2;
  }
  std::filesystem::path folder = files::Resolve("\\game data\\oobs");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  gOobFolder = folder.string();
  gLoadedNation = static_cast<std::uint16_t>(nation);
  LoadOobIniNames(files::Resolve("\\varnokk\\VnQor.ini"));

  if (!NationOobExists(nation)) {
    std::printf("Making a sample %s in %s\n", NationOobFileName(nation).c_str(),
                gOobFolder.c_str());
    MakeSample(nation);
  }
  if (LoadNationOob(nation) != kOobLoadOk) return 1;

  std::printf("%s: \"%s\" (%d bytes)\n", gOobFileName.c_str(), gOobData.title.c_str(),
              gOobBytesRead);
  int weapons = 0, units = 0, formations = 0;
  for (const TOobWeapon& w : gOobData.weapons) weapons += w.name.empty() ? 0 : 1;
  for (const TOobFormation& f : gOobData.formations) formations += f.name.empty() ? 0 : 1;
  std::printf("%-5s %-15s %-6s %-10s %5s %s\n", "slot", "unit", "class", "movement", "cost",
              "weapon 1");
  for (int k = 1; k <= oob_layout::kMaxUnit; ++k) {
    const TOobUnit& u = gOobData.units[static_cast<std::size_t>(k)];
    if (u.name.empty()) continue;
    ++units;
    std::printf("%-5d %-15s %-6d %-10s %5d %s\n", k, u.name.c_str(), u.classId,
                GetMoveClassName(u.moveClass).c_str(), u.cost,
                gOobData.weapons[u.weapons[0] < oob_layout::kWeaponEntries ? u.weapons[0] : 0]
                    .name.c_str());
  }
  std::printf("%d weapons, %d unit types, %d formations\n", weapons, units, formations);
  if (!WriteOobCsvDump(nation, folder)) return 1;
  std::printf("CSV dumps written to %s\n", gOobFolder.c_str());
  return 0;
}
