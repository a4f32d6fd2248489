// The scenario slots on disk: the names of a slot's three files, the slot's list name, loading a
// slot into the game's tables, and deleting, moving and copying a slot's files together.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace scenutil {

inline constexpr int kSlotCount = 1000;
inline constexpr std::string_view kUnusedSuffix = " - UNUSED - ";

// The slot's file with the given extension (".dat", ".cmt", ".TXT"), resolved in the install
// folder; letter case of an existing file is matched. Empty for a slot outside 0..999.
std::filesystem::path SlotFile(int slot, std::string_view extension);

// The first line of the slot's comment; empty when there is no comment or it begins with NUL.
std::string ReadSlotComment(int slot);
// The name the lists show: the comment's first line, or the slot number and " - UNUSED - ".
std::string SlotListName(int slot);
// Writes the 200-byte comment file of the slot (the text cut to 199 characters).
bool WriteSlotComment(int slot, std::string_view text);

// Reads the slot's scenario into the game's tables and prepares its units; false (tables as they
// were) when the file is missing or refused. The file's blocks and the prepared tables are kept
// for SaveScenarioSlot.
bool LoadScenarioSlot(int slot);

// Writes the tables in memory as the slot's scenario. What the preparation after the last load
// changed is written as the file held it, so that only the user's edits change the file: a save
// without an edit leaves it byte for byte as it was.
bool SaveScenarioSlot(int slot);

// The file work of the renumbering. Each refuses a slot outside 0..999; Move and Copy refuse a
// source equal to the target and check the source before touching anything.
bool DeleteScenarioSlotFiles(int slot);
bool MoveScenarioSlotFiles(int source, int target);
bool CopyScenarioSlotFiles(int source, int target);

// True when the slot's scenario file exists.
bool IsSlotUsed(int slot);

}  // namespace scenutil
