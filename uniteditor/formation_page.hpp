// The Formations page: one formation template, its nesting rules by formation type, what each
// member slot holds, and the totals of units and men.
#pragma once

#include <string>
#include <vector>

#include "oob/oob_file.hpp"
#include "uniteditor/page_state.hpp"

extern bool gAllowsSubFormations;  // the edited type may hold sub-formations (2, 3 or 5)
extern bool gSectionsOnly;         // the edited type is a combat group (3)

const std::vector<NumberField<TOobFormation>>& FormationNumberFields();

// Control names of member slot n (1..10).
std::string FormSlotEdit(int n);
std::string FormSlotNameLabel(int n);
std::string FormSlotDateLabel(int n);
std::string FormSlotTypeLabel(int n);

void UpdateFormationKind(PageState& page);
void ShowFormation(PageState& page);
void ShowSlotInfo(PageState& page, int n);
// FormTypeEditExit: the type edit read (unreadable or empty: 0) into gCurFormationType.
void FormTypeEditExit(PageState& page);
// The nesting check before a commit; its error boxes tell what is wrong.
bool CheckFormationNesting(PageState& page);
// Stores the page into formation gCurFormation, then ShowFormation. An unreadable number stores
// nothing and shows the conversion error; false then.
bool SaveFormation(PageState& page);
void ClearFormationPage(PageState& page);
// The change handlers of the nation, purchase-page, type and slot edits.
void FormationEditChanged(PageState& page, const std::string& control);
// The key-release rule of the first slot: the text clamped to 0..999.
void FormSlot1KeyUp(PageState& page);

// Totalise and MemberCrew of one member code.
int Totalise(int member);
int MemberCrew(int member);
