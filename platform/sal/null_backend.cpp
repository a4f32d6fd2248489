// The null back end: no window, no host events. Input reaches the game through SalPostMessage;
// presents are kept so a test can read the last frame.
#include <cstring>
#include <deque>
#include <vector>

#include "platform/sal/sal.hpp"

namespace sal {
namespace {

// Held outside the back end, so a script can be set before one is made and is not lost with it.
std::deque<ScriptedMessage>& Script() {
  static std::deque<ScriptedMessage> script;
  return script;
}

class NullBackend : public Backend {
 public:
  bool StartUp(const std::string&) override { return true; }
  bool CreateMainWindow(const WindowClass&) override { return true; }
  // Feeds one scripted entry per pump step. SalPumpStep takes the queue after this call, so the
  // entry is delivered in the same step. An entry with message 0 posts nothing and merely uses up
  // a step, which spaces the input out.
  void CollectEvents() override {
    if (Script().empty()) return;
    ScriptedMessage next = Script().front();
    Script().pop_front();
    if (next.message != 0) SalPostMessage(next.message, next.wParam, next.lParam);
  }
  // While entries remain, SalIdle keeps to the caller's poll interval instead of the longer idle
  // wait.
  bool InputScripted() const override { return !Script().empty(); }
  void ApplyOptions(int, int) override {}
  bool SetDisplayMode(int width, int height, bool) override {
    width_ = width;
    height_ = height;
    return true;
  }
  bool Present(const std::uint8_t* pixels, int width, int height, int pitch,
               const Palette&) override {
    // Rows are stored without the padding that pitch may add. The palette is ignored, so the kept
    // frame holds palette indices.
    frame_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      std::memcpy(frame_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                  pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch),
                  static_cast<std::size_t>(width));
    }
    frameWidth_ = width;
    frameHeight_ = height;
    return true;
  }
  void ShutDown() override { frame_.clear(); }
  void DesktopSize(int& width, int& height) override {
    width = 1920;
    height = 1080;
  }
  // The size must match the kept frame exactly, so the caller's buffer needs width * height bytes.
  // Fails before the first present and after ShutDown.
  bool LastFrame(std::uint8_t* pixels, int width, int height) const override {
    if (width != frameWidth_ || height != frameHeight_ || frame_.empty()) return false;
    std::memcpy(pixels, frame_.data(), frame_.size());
    return true;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> frame_;
  int frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeNullBackend() {
  return std::make_unique<NullBackend>();
}

// Replaces whatever is left of an earlier script.
void SalScriptInput(std::vector<ScriptedMessage> script) {
  Script().assign(script.begin(), script.end());
}

std::size_t SalScriptRemaining() {
  return Script().size();
}

}  // namespace sal
