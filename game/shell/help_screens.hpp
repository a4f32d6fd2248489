// Screens that show information without changing the battle: the paged help viewer with its six
// topics, and the REVIEW map screen on which the whole map and every unit can be inspected after
// a battle.
#pragma once

// The help viewer from the first page of the topic (0..5); returns when EXIT is chosen.
void ShowHelp(int topic);
// The REVIEW map screen; returns when the player leaves it. The turn counter is as before.
void RunReviewScreen();
