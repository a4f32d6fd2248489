// The data kit's order of battle: one OOB file for each nation, written through the OOB library's
// own writer, with the entries the game relies on (formation 1 the headquarters, unit type 249
// the vehicle crew, 247 the barge, 246 the raft) and a small force for every era 1946 to 2025.
#pragma once

#include <filesystem>
#include <string>

// Fills gOobData (title, weapons, unit types, formations) for the nation.
void FillKitOob(int nation);

// Writes the nation's file ("obat012.obf") into `folder`. Returns false with the reason.
bool WriteKitOob(int nation, const std::filesystem::path& folder, std::string* error);
