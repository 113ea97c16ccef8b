#pragma once
// The game's log: lines with a level, to standard error by default. Tests capture it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kh::log {

enum class Level { Info, Warning, Error };

void info(std::string_view line);
void warning(std::string_view line);
void error(std::string_view line);
void write(Level level, std::string_view line);

// Standard output line (the title screen's save status goes there, not to the log).
void print(std::string_view line);

using Sink = std::function<void(Level, std::string_view)>;
// Replaces the sink; returns the previous one.
Sink set_sink(Sink sink);
using PrintSink = std::function<void(std::string_view)>;
PrintSink set_print_sink(PrintSink sink);

// Collects every line while it lives, then puts the previous sinks back.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  struct Line {
    Level level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<std::string>& printed() const { return printed_; }
  bool contains(std::string_view fragment) const;
  int count(std::string_view fragment) const;
  void clear() { lines_.clear(); printed_.clear(); }

 private:
  std::vector<Line> lines_;
  std::vector<std::string> printed_;
  Sink previous_;
  PrintSink previous_print_;
};

}  // namespace kh::log
