// The kit's nation flags, one design for each flag code (the codes of the game's flag table,
// 0..132): eight layouts (bands across, bands down, a disc, a canton, a cross, a diagonal, a
// triangle at the hoist, a star on a bordered field) in as many colour sets as it takes for no
// two codes to look alike. Code 26 belongs to no nation: the plain white flag of a neutral
// objective. The same designs serve the set-up screens' flag buttons, the panels, the objective
// markers and the unit tags, at their own sizes.
#pragma once

#include "datakit/kit_canvas.hpp"

inline constexpr int kKitFlagCodes = 133;
inline constexpr int kNeutralFlagCode = 26;

// Draws the flag of `code` filling x, y, w, h of the canvas, with a dark edge.
void DrawKitFlag(KitCanvas& canvas, int x, int y, int w, int h, int code);
