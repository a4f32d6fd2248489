// Choosing the next unit in the orders screens. Only the services other subsystems call are
// declared so far; the orders interface defines them.
#pragma once

// The next unit of the side in formation order after `unit`, wrapping (mode 1 as the purchase
// screens ask).
int SelectNextUnit(int unit, int side, int mode);
