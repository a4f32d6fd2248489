// A small OOB for the editor's tests: a few weapons, unit types and formations written by the
// OOB library's own writer into a fresh folder, and an editor state pointed at it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "oob/oob_file.hpp"
#include "platform/msgbox/message_box.hpp"
#include "tests/support/temp_dir.hpp"
#include "uniteditor/main_window.hpp"

namespace editor_fixture {

// Fills gOobData with the small fixture OOB of `nation`:
//   weapons 1 "105mm L7" (class 1, range 20), 2 "ARM" (class 16), 3 "Cluster" (class 15),
//           4 "Bomb" (class 11, range 1), 5 "Rockets" (class 11, range 3), 6 "ASM" (class 17)
//   units   1 "Leopard 1" (class 13, crew 4, weapon 1), 2 "Rifle Sqd" (class 1, crew 9),
//           5 "T-72A", 40 "T-72B", 7 "Foreign" of nation 3
//   formations 1 "Bn HQ" (type 5), 8 "Tank Plt" (type 1: units 1, 1, 1), 12 "Rifle Sec"
//           (type 0: unit 2), 20 "Tank Coy" (type 2: unit 1, formation 8)
void FillSmallOob(int nation);

// Writes the loaded records as the nation's file in gOobFolder (a complete file).
void WriteNationFile(int nation);

class EditorTest : public ::testing::Test {
 protected:
  EditorTest();
  ~EditorTest() override;

  // Writes the fixture OOB of the nation into the folder and loads it through the nation list.
  void LoadFixture(int nation);

  test_support::TempDir dir_;
  msgbox::RecordingSink messages_;
  msgbox::ScopedSink scoped_sink_{&messages_};
  MainWindowLogic window_;
};

}  // namespace editor_fixture
