// The data kit's order of battle: one OOB file for each nation, assembled from the kit's tables
// (datakit/oob_tables) and written through the OOB library's own writer. Every type and formation
// serves within the nation's years; formation 1 is the headquarters, unit type 249 the vehicle
// crew, 247 the barge and 246 the raft; the formation numbers the computer's purchase lists name
// hold formations of the role the purchase gives them; the point costs come from the cost
// calculator.
#pragma once

#include <filesystem>
#include <string>

// Fills gOobData (title, weapons, unit types, formations) for the nation; costs stay 0.
void FillKitOob(int nation);

// Writes the nation's file ("obat012.obf") into `folder`, costed by the cost calculator. Returns
// false with the reason.
bool WriteKitOob(int nation, const std::filesystem::path& folder, std::string* error);

// Writes the descriptions of the nation's formations and unit types that the purchase screens
// and the unit data sheet page through ("ft012006.txt", "et012030.txt") into `textFolder`.
bool WriteKitOobTexts(int nation, const std::filesystem::path& textFolder, std::string* error);
