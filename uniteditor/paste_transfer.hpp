// Copy and paste between nations: the copy records, the paste options, the copy/paste dialog's
// slot list and answers, and the writing of a copy record onto a page.
#pragma once

#include <string>
#include <vector>

#include "oob/paste_buffers.hpp"
#include "uniteditor/page_state.hpp"

extern TXferWeapon gCopyWeapon;
extern TXferUnit gCopyUnit;
extern TXferFormation gCopyFormation;

extern bool gPasteArmourOnly;
extern bool gPasteAsTargetNation;
extern bool gKeepTargetDates;
extern bool gKeepTargetWeapons;
extern bool gKeepTargetIcons;
extern bool gKeepTargetUnitClass;
extern bool gPasteOnlyIconData;

// Puts the copy records and the paste options back to their start (tests and start-up).
void ResetCopyRecords();

// Fill the copy record of the kind from the page's edits (the ranges of the page's store; the
// unit's months 0..12 here). False, with the conversion error shown, when an edit is unreadable;
// the copy record is then unchanged.
bool FillXferBufferWpn(const PageState& page);
bool FillXferBufferUnit(const PageState& page);
bool FillXferBufferFormation(const PageState& page);

// Write the copy record onto the page under the paste options (nothing is stored).
void PasteToWeapon(PageState& page);
void PasteToUnit(PageState& page);
void PasteToFormation(PageState& page);

enum class BufferKind { kWeapons = 0, kUnits = 1, kFormations = 2 };
enum class BufferOperation { kPaste = 1, kCopy = 2 };

// The dialog's state and answers, without its window.
class PasterLogic {
 public:
  // SetupForWeapons, SetupForUnits, SetupForFormations (the last clears the six unit options).
  void Setup(BufferKind kind, BufferOperation operation);
  BufferKind kind() const { return kind_; }
  BufferOperation operation() const { return operation_; }

  std::string StatusText() const;
  // Rows for slots 1 to 999.
  std::vector<std::string> SlotRows() const;
  // OK on the slot of row `row` (0 = slot 1).
  void Ok(int row);
  // All: copy the whole OOB section into the buffer, or paste the buffer over it.
  void All();
  // Clear: after "Clear all Paste Buffers?" answered Yes, every slot of the three buffers unused.
  void Clear();

 private:
  BufferKind kind_ = BufferKind::kUnits;
  BufferOperation operation_ = BufferOperation::kCopy;
};
