// The HQ menu: the active side's units by formation, with a column of its formation HQs from
// which the player sets way-points, hands formations to the computer and picks a formation.
#pragma once

// Runs the menu from the formation until EXIT or ESC and returns the formation last picked; the
// unit picked, if any, is left in gSelectedUnit (-1 none). A formation above 399 shows nothing:
// the side's first unit is selected and its formation returned (0 when the side has none).
int ShowFormationBrowser(int formation);
