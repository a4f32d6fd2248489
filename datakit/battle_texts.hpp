// The texts the battle screens page through, in the pager's own mark-up ("*" ends a line, "_"
// prints a blank): the six help topics "game data/text/help000.txt" .. "help005.txt", the five
// battle-result texts "scenarios/scendd.txt" .. "scendv.txt", the special-battle notices
// "scenarios/spec01.txt" .. "spec09.txt" and "spec99.txt", and the folders the game saves into.
// The formation and unit-type descriptions ("ft%03d%03d.txt", "et%03d%03d.txt") come with the
// OOB files (datakit/oob_content).
#pragma once

#include <filesystem>
#include <string>

bool WriteKitBattleTexts(const std::filesystem::path& installFolder, std::string* error);
