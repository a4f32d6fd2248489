// A small command-line companion of the OOB library: it reads one nation's order of battle from
// "game data/oobs" of the current folder, lists its unit types and writes its three CSV dumps
// beside it.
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

int main(int argc, char** argv) {
  int nation = argc > 1 ? std::atoi(argv[1]) : 12;
  if (nation < 1 || nation > 99) {
    std::fprintf(stderr, "oobtool: the nation must be 1 to 99\n");
    return 2;
  }
  std::filesystem::path folder = files::Resolve("\\game data\\oobs");
  gOobFolder = folder.string();
  gLoadedNation = static_cast<std::uint16_t>(nation);
  LoadOobIniNames(files::Resolve("\\varnokk\\VnQor.ini"));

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
