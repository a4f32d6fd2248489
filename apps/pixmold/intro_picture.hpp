// The picture the main form shows for its first seconds.
#pragma once

#include <QPixmap>

// 325 x 200 pixels: the program's name and version over a few sprite-like tiles in colours of
// the start-up palette.
QPixmap MakeIntroPicture();
