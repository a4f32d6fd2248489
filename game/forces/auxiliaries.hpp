// Auxiliary units. Only the services other subsystems call are declared so far; the forces
// subsystem defines them.
#pragma once

// Shows one of the auxiliary-unit refusal texts (code 1..6); code 1 answers a click on a Fix
// auxiliary on the load screen.
void ShowAuxiliaryNotice(int code);
