// The computer's deployment of a side. The computer opponent defines it.
#pragma once

// Deploys every unit of the side on its own.
void AutoDeploySide(int side);
