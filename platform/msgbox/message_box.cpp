/*
 * Passes each message to the installed sink or, without one, prints it to standard error and
 * returns the default answer. The sink is borrowed, not owned, so it must be replaced before it is
 * destroyed.
 */
#include "platform/msgbox/message_box.hpp"

#include <cstdio>

namespace msgbox {
namespace {

Sink* g_sink = nullptr;

}  // namespace

Sink* SetSink(Sink* sink) {
  Sink* previous = g_sink;
  g_sink = sink;
  return previous;
}

Answer DefaultAnswer(Buttons buttons) {
  return (buttons == Buttons::kYesNo || buttons == Buttons::kYesNoCancel) ? Answer::kYes
                                                                          : Answer::kOk;
}

Answer Show(Kind kind, std::string_view caption, std::string_view text, Buttons buttons) {
  // The message owns copies of both texts, so a sink may keep it after the call.
  Message message{kind, std::string(caption), std::string(text), buttons};
  if (g_sink != nullptr) return g_sink->Show(message);
  std::fprintf(stderr, "[%s] %s\n", message.caption.c_str(), message.text.c_str());
  return DefaultAnswer(buttons);
}

Answer RecordingSink::Show(const Message& message) {
  messages.push_back(message);
  if (answers.empty()) return DefaultAnswer(message.buttons);
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace msgbox
