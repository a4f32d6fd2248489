// The after-battle refresh of the campaign flows, also run before a battle report.
#pragma once

// Resets the units' range bytes and the formations' flags after a battle (and every op-fire
// filter).
void RefreshUnitRangesAndFlags();
