// The launcher's page backgrounds "MCPPic.jpg", "MCPPic1.jpg", "MCPPic2.jpg", "MCPPic3.jpg": drawn
// here (a dark field under a faint hex grid, one tint a page) and written as JPEG.
#pragma once

#include <filesystem>
#include <string>

bool WriteKitLauncherPictures(const std::filesystem::path& installFolder, std::string* error);
