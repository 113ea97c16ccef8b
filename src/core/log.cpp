/*
 * Passes every line to a replaceable function, one for levelled log lines and one for plain
 * output. Capture works by swapping both for its own and swapping them back when destroyed, so
 * captures that overlap must end in reverse order.
 */
#include "core/log.hpp"

#include <cstdio>

namespace kh::log {

namespace {
void default_sink(Level level, std::string_view line) {
  const char* tag = level == Level::Info ? "" : level == Level::Warning ? "WARNING: " : "ERROR: ";
  // A string_view need not end in a null byte, so the length is passed along.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}
void default_print(std::string_view line) {
  std::fprintf(stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stdout);
}
Sink& sink() {
  // Built on first use, so logging works even while other static objects are being set up.
  static Sink s = default_sink;
  return s;
}
PrintSink& print_sink() {
  static PrintSink s = default_print;
  return s;
}
}  // namespace

void write(Level level, std::string_view line) { sink()(level, line); }
void info(std::string_view line) { write(Level::Info, line); }
void warning(std::string_view line) { write(Level::Warning, line); }
void error(std::string_view line) { write(Level::Error, line); }
void print(std::string_view line) { print_sink()(line); }

Sink set_sink(Sink s) {
  Sink old = std::move(sink());
  // An empty function selects the default, so write never calls an empty sink, which would throw.
  sink() = s ? std::move(s) : Sink(default_sink);
  return old;
}

PrintSink set_print_sink(PrintSink s) {
  PrintSink old = std::move(print_sink());
  print_sink() = s ? std::move(s) : PrintSink(default_print);
  return old;
}

Capture::Capture() {
  // The sink keeps a pointer to this object, so the destructor must replace it before lines_ goes
  // away.
  previous_ = set_sink([this](Level level, std::string_view line) {
    lines_.push_back({level, std::string(line)});
  });
  previous_print_ = set_print_sink([this](std::string_view line) { printed_.emplace_back(line); });
}

Capture::~Capture() {
  set_sink(std::move(previous_));
  set_print_sink(std::move(previous_print_));
}

bool Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: "a" in "aa" adds 1.
int Capture::count(std::string_view fragment) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  for (const auto& p : printed_)
    if (p.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace kh::log
