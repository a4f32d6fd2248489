// The unit data sheet of an OOB unit type: weapons, ammunition, armour, equipment, picture and the
// type's text file, read from the OOB image in memory.
#pragma once

// Draws the sheet of the nation's OOB type once and presents it.
void DrawUnitDataSheet(int type, int nation);
// Shows the data sheet of the nation's OOB type and waits for a key or click.
void ShowUnitDataSheetAndWait(int type, int nation);
