// The closing screen's quotations "game data/text/endquote1.txt" to "endquote100.txt".
#pragma once

#include <filesystem>
#include <string>

bool WriteKitQuotations(const std::filesystem::path& installFolder, std::string* error);
