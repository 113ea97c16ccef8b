#pragma once
// The clipboard, behind a small interface: the system's (SDL) in the game, one held in memory
// in tests, which read back what was copied and put text up for pasting.
#include <memory>
#include <string>
#include <string_view>

namespace kh {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The text on the clipboard, empty when there is none.
  virtual std::string text() const = 0;
  virtual void set_text(std::string_view text) = 0;
};

class SystemClipboard final : public Clipboard {
 public:
  std::string text() const override;
  void set_text(std::string_view text) override;
};

class MemoryClipboard final : public Clipboard {
 public:
  std::string text() const override { return text_; }
  void set_text(std::string_view text) override {
    text_ = std::string(text);
    ++writes_;
  }
  // How many times something was copied.
  int writes() const { return writes_; }

 private:
  std::string text_;
  int writes_ = 0;
};

}  // namespace kh
