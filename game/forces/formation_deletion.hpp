// Deleting a bought formation from the unit list of the purchase screens, and the unit list's
// page after a deletion.
#pragma once

// Deletes the formation record of the unit and every unit of the side in it, giving the points
// (and an air strike) back and handing formations under its HQ to the next HQ up. Auxiliary
// formations, the side's first formation and (in campaigns) core formations are refused, or
// deleted only after the player confirms. True when the formation was deleted.
bool DeleteLastFormation(int unit);
// The first unit of the current page after deleting unit `deleted` from the page that ran from
// `page_first` to `page_last`; -1 when the caller must go back one page.
int FindUnitListPageStart(int page_first, int page_last, int deleted);

// The messages of the purchase screens, shown on a pop-up: the text for `wait_ms`; false when no
// pop-up pane is free.
bool ShowPurchasePopUp(const char* text, int wait_ms);
// A Y/N question on a pop-up: 1 for "y" or "Y", 0 for any other key or click, -1 when no pop-up
// pane is free.
int AskPurchaseQuestion(const char* text);

// The unit list's paging on a purchase screen: the first unit shown, the last one drawn and the
// stack of earlier pages.
struct UnitListPaging {
  int first = -1;
  int last = -1;
  int stack[20] = {};
  int depth = 0;

  // Back to the side's first unit with an empty stack.
  void Reset(int side);
  // Acts on the paging buttons (Previous, Next, First Unit); false for any other id.
  bool Page(int id, int side);
  // The page to show after unit `deleted` was deleted from the current page.
  void AfterDeletion(int deleted, int side);
};
