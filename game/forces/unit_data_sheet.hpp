// The unit data sheet of an OOB unit type. Only what other screens call is declared so far.
#pragma once

// Shows the data sheet of the nation's OOB type and waits for a key or click.
void ShowUnitDataSheetAndWait(int type, int nation);
