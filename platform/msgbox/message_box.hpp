// Message boxes. Library code reports to the user through this one interface: the form programs
// install a sink that shows a real dialog, the tests install one that records the text and
// answers as scripted. Without a sink, messages go to standard error and take the default answer.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace msgbox {

enum class Kind { kInformation, kWarning, kError, kConfirmation };
enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class Answer { kOk, kCancel, kYes, kNo };

struct Message {
  Kind kind;
  std::string caption;
  std::string text;
  Buttons buttons;
};

class Sink {
 public:
  virtual ~Sink() = default;
  virtual Answer Show(const Message& message) = 0;
};

// Installs the sink (nullptr restores the default); returns the previous one.
Sink* SetSink(Sink* sink);

Answer Show(Kind kind, std::string_view caption, std::string_view text,
            Buttons buttons = Buttons::kOk);

// The answer a box gives when nobody can be asked: OK for OK boxes, Yes for questions.
Answer DefaultAnswer(Buttons buttons);

// A sink that keeps every message and answers from a script (the default answer when empty).
class RecordingSink : public Sink {
 public:
  Answer Show(const Message& message) override;
  std::vector<Message> messages;
  std::deque<Answer> answers;
};

// Installs a sink for the life of the object, then puts the previous one back.
class ScopedSink {
 public:
  explicit ScopedSink(Sink* sink) : previous_(SetSink(sink)) {}
  ~ScopedSink() { SetSink(previous_); }
  ScopedSink(const ScopedSink&) = delete;
  ScopedSink& operator=(const ScopedSink&) = delete;

 private:
  Sink* previous_;
};

}  // namespace msgbox
