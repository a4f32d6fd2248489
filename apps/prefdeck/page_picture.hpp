// The launcher's page backgrounds: JPEG pictures decoded with libjpeg.
#pragma once

#include <QPixmap>
#include <filesystem>

// The picture, or a null pixmap when the file is missing or not a readable JPEG (the page then
// stays plain).
QPixmap LoadPagePicture(const std::filesystem::path& file);
