/*
 * Opens a modal information box with the program's description and the shared version text.
 */
#include "apps/pixmold/about_box.hpp"

#include <string>

#include "platform/msgbox/message_box.hpp"
#include "sprites/editor_state.hpp"

void ShowAboutBox() {
  msgbox::Show(msgbox::Kind::kInformation, "About Vt Pix Mold",
               std::string("Pixmold, the SHP sprite-file editor\n") + sprites::kVersionText);
}
