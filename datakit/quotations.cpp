/*
 * Fills the text folder with a hundred numbered files, each holding one saying from a fixed table
 * and a line end. The table is shorter than the run of files, so its sayings come round again in
 * the same order. Files are written one after another, and the first failure ends the run with
 * that file's message.
 */
#include "datakit/quotations.hpp"

#include <array>

#include "platform/files/files.hpp"

namespace {

// Pager markup: "*" ends a line, "_" is a blank that does not break.
constexpr std::array<const char*, 25> kQuotations = {
    "No plan survives the first hour unchanged; the drill that made it does.",
    "The hill you did not scout is the hill that watches you.",
    "Ammunition is counted before the battle and regretted after it.",
    "A quiet sector is only a loud one that has not noticed you yet.",
    "Smoke hides you from the enemy and your mistakes from yourself.",
    "The tank commander who keeps his head down keeps his head.",
    "Infantry take ground; everything else only visits it.",
    "Every road on the map is a promise the weather may not keep.",
    "The reserve you hold back is the victory you can still buy.",
    "Artillery is patient. It waits for you to stand still.",
    "A bridge is worth a battalion until the engineers arrive.",
    "Good ground is half the fight; good timing is the other half.",
    "The enemy also reads the map. He simply reads it from the other side.",
    "Speed is armour that never runs out of fuel.",
    "The radio that works is worth more than the gun that does not.",
    "Retreat in good order and you may advance tomorrow.",
    "Wire, mines and patience: the defender's three friends.",
    "Victory belongs to the side that makes the second-to-last mistake.",
    "Reconnaissance is cheap. Ignorance is paid for in tanks.",
    "Hold the high ground, and let the valley come to you.",
    "A unit that rallies once will rally again.",
    "The flank you forget is the flank that remembers you.",
    "Fire and movement: one without the other is only noise or only walking.",
    "In the end the map is folded, and only the men remain.",
    "Thank you for playing. The guns are silent, for now.",
};

}  // namespace

bool WriteKitQuotations(const std::filesystem::path& installFolder, std::string* error) {
  const std::filesystem::path folder = installFolder / "game data" / "text";
  std::error_code ec;
  // The error code overload reports a failure without throwing. ec is not read: without the folder
  // the first write below fails and supplies the message.
  std::filesystem::create_directories(folder, ec);
  for (int n = 1; n <= 100; ++n) {
    // Files count from 1 and the table from 0, hence n - 1: file 25 gets entry 24, file 26 starts
    // again at entry 0, and file 100 ends on entry 24.
    const std::string text = kQuotations[static_cast<std::size_t>(n - 1) % kQuotations.size()];
    files::WriteResult written =
        files::WriteFileAtomic(folder / ("endquote" + std::to_string(n) + ".txt"), text + "\n");
    if (!written.ok) {
      // A caller may pass null to forgo the message. Files written before the failure stay on
      // disk.
      if (error != nullptr) *error = written.error;
      return false;
    }
  }
  return true;
}
