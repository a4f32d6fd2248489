/*
 * Writes fixed texts to disk under the install folder and makes the folders they go into. Constant
 * tables pair a file name with its text, except for the help topics, whose place in the array
 * becomes the number in the name. The entry point makes the folders first, because the writes that
 * follow go into two of them, then passes one text after another to a shared helper. The first
 * failure ends the run and hands its message to the caller; files written before it stay in place.
 */
#include "datakit/battle_texts.hpp"

#include <array>
#include <cstdio>
#include <vector>

#include "platform/files/files.hpp"

namespace {

// Help topics 0..5: main, PBEM, game, deployment, editor, map generator.
constexpr std::array<const char*, 6> kHelp = {
    "MAIN MENU *_*"
    "BATTLE sets up a single battle: choose both nations on the flag grid, the mission, the date, "
    "the map and who commands each side, then buy and deploy the forces. *_*"
    "SAVED GAMES, SCENARIOS and CAMPAIGNS load what was kept before; PBEM GAMES carry a battle "
    "between two players by mail. *_*"
    "PREFERENCES changes the rules in force: spotting, hit chances, ammunition, command, morale, "
    "sounds and the size of random maps. *_*"
    "ENCYCLOPAEDIA lists every nation's weapons, vehicles and troops with their years of service. "
    "*_*Press HELP on any screen to read about that screen.",

    "PLAY BY MAIL *_*"
    "Each player plans a turn on his own computer and saves it to a PBEM slot; the file goes to "
    "the other player, who loads it, watches the replay and plans his reply. *_*"
    "Set a password at the start so that nobody can look at the other side's forces. Full "
    "security also checks that both players use the same order-of-battle files.",

    "THE BATTLE *_*"
    "Select a unit with the mouse or with N and P. Click a hex to move it; the units of a "
    "formation follow their headquarters with G. *_*"
    "Fire: select a target with T, or right-click an enemy in view. Units that did not fire may "
    "still react to enemies moving in their sight. *_*"
    "Artillery and air missions are planned with B and arrive later; spotters and radios decide "
    "how quickly. *_*"
    "Hold the victory objectives when the last turn ends. END TURN hands over to the other "
    "side.",

    "DEPLOYMENT *_*"
    "Place your units on the hexes behind the deployment line. A selects a whole formation and "
    "places it around the cursor; F finds the current unit. *_*"
    "Defenders may dig in, lay mines and wire from the BUILD menu before the battle starts. *_*"
    "Units left undeployed are placed by the computer when you press DONE.",

    "SCENARIO EDITOR *_*"
    "Set the objectives with SET OBJ: each hex has a value and an owner. *_*"
    "MAP EDIT paints terrain: ground, trees, water, hills, roads and buildings, one hex or a "
    "line at a time. Save the map to a map slot to use it again. *_*"
    "Change any unit's data, leaders and experience from the unit data screen.",

    "MAP GENERATOR *_*"
    "Choose how much of the map is built up, wooded, hilly or cut by streams, then GENERATE. *_*"
    "Every value can be raised or lowered with its buttons; save the map when it suits you.",
};

// One text file: its bare name, which the writer joins to the "scenarios" folder, and its body
// without the closing newline. Both point at string literals, so nothing here is owned or freed.
struct NamedText {
  const char* name;
  const char* text;
};

// Adjacent literals join into one text, so a blank needed between two pieces must stand inside the
// quotes, as in "heavy and the objectives are " before "lost".
constexpr NamedText kResults[] = {
    {"scendd.txt",
     "DECISIVE DEFEAT *_*The enemy holds the field. Our losses are heavy and the objectives are "
     "lost; what is left of the force falls back to regroup."},
    {"scenmd.txt",
     "MARGINAL DEFEAT *_*The day went to the enemy, but not by much. The force is battered and "
     "still able to fight."},
    {"scendrw.txt",
     "DRAW *_*Neither side could force a decision. Both hold what they held and count the "
     "cost."},
    {"scenmv.txt",
     "MARGINAL VICTORY *_*The objectives are ours, at a price. The enemy has pulled back in "
     "order."},
    {"scendv.txt",
     "DECISIVE VICTORY *_*The enemy is broken. Every objective is in our hands and the way "
     "ahead lies open."},
};

// The names are spelled out instead of being counted up, as the numbers jump from 09 to 99.
constexpr NamedText kSpecial[] = {
    {"spec01.txt",
     "ENEMY COUNTER-ATTACK *_*The enemy has gathered his reserves and strikes back before our "
     "positions are secure. Hold what has been won."},
    {"spec02.txt",
     "PURSUIT *_*The enemy is falling back. We may press on while he is off balance, or let "
     "the force rest and refit."},
    {"spec03.txt", "RESERVES *_*Fresh troops join the force before the next battle."},
    {"spec04.txt", "SUPPLY *_*Ammunition and fuel are short. Fight with what is at hand."},
    {"spec05.txt", "WEATHER *_*The weather closes in; aircraft stay on the ground."},
    {"spec06.txt", "NIGHT ACTION *_*The next battle is fought in darkness."},
    {"spec07.txt", "RIVER LINE *_*The way ahead is barred by a river that must be forced."},
    {"spec08.txt", "REINFORCEMENTS *_*Allied units arrive to support the next battle."},
    {"spec09.txt", "CEASEFIRE *_*A pause in the fighting. Both sides hold their ground."},
    {"spec99.txt",
     "THE LEAD UNIT IS LOST *_*The unit at the heart of the campaign has been destroyed. The "
     "campaign is over."},
};

// Saves one text as a whole file. The message is copied only on failure and only if the caller
// passed a string, so a null error pointer is allowed; text must not be null, as it goes straight
// into a std::string.
bool Write(const std::filesystem::path& path, const char* text, std::string* error) {
  std::string body = text;
  // The tables hold no closing newline, so it is added here once for all files. The byte vector is
  // built from the string's own range, which leaves out the terminating zero.
  body += "\n";
  const files::WriteResult w =
      files::WriteFileAtomic(path, std::vector<std::uint8_t>(body.begin(), body.end()));
  if (!w.ok && error != nullptr) *error = w.error;
  return w.ok;
}

}  // namespace

bool WriteKitBattleTexts(const std::filesystem::path& install, std::string* error) {
  std::error_code ec;
  // Only the first two folders receive files below; the others are just made. A folder that
  // already exists is no error, so the kit can be written over an earlier install.
  for (const char* folder : {"game data/text", "scenarios", "saved games", "maps", "campaigns",
                             "Tournaments", "PBEM Games"}) {
    std::filesystem::create_directories(install / folder, ec);
    if (ec) {
      if (error != nullptr) *error = ec.message();
      return false;
    }
  }
  // The index is the topic number the game text is filed under, so reordering the array moves a
  // text to another file. The array size is fixed at six: a lost comma would join two topics and
  // leave a null entry at the end.
  for (std::size_t topic = 0; topic < kHelp.size(); ++topic) {
    char name[32];
    // Pads the number to three digits, so topic 4 gives "help004.txt", twelve characters in a
    // buffer of 32.
    std::snprintf(name, sizeof name, "help%3.3zu.txt", topic);
    if (!Write(install / "game data/text" / name, kHelp[topic], error)) return false;
  }
  for (const NamedText& t : kResults) {
    if (!Write(install / "scenarios" / t.name, t.text, error)) return false;
  }
  for (const NamedText& t : kSpecial) {
    if (!Write(install / "scenarios" / t.name, t.text, error)) return false;
  }
  return true;
}
