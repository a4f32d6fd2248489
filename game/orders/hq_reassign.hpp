// The GET NEW HQ screen: the current unit joins the formation of a unit clicked on the map.
#pragma once

void RunHqReassignScreen(int unit);
