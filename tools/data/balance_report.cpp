/*
 * Turns the decade rows into two texts, a Markdown page and an SVG chart, without touching any
 * file. Both take their rates and means from the Tally methods and their limits from TARGETS, so
 * page and chart agree. The chart is built by appending to one string, and since SVG paints in
 * document order, the order of the calls decides what lies on top. Text goes through a small
 * printf-style helper whose arguments must match the pattern's types.
 */
#include "balance_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace kh::balance {

namespace {

const char* const kTypicalColour = "#934a40";
const char* const kCarelessColour = "#4a6f93";
const char* const kRivalColour = "#2a2520";
const char* const kBandColour = "#e8d5c4";
const char* const kPlainColour = "#6f8f4a";

// Measures with a first snprintf and writes with a second. The extra byte is the terminator, which
// lands on the string's own closing null. A failed measurement returns a negative length and gives
// empty text. The values pass through C varargs, so a std::string must be handed over as c_str().
std::string format(const char* pattern, auto... values) {
  const int length = std::snprintf(nullptr, 0, pattern, values...);
  std::string text(static_cast<size_t>(std::max(0, length)), '\0');
  std::snprintf(text.data(), text.size() + 1, pattern, values...);
  return text;
}

// Decades 5 to 5 give "5", and 5 to 9 give "5–9".
std::string decades_text(const Target& t) {
  return t.first_decade == t.last_decade ? format("%d", t.first_decade)
                                         : format("%d–%d", t.first_decade, t.last_decade);
}

// The chart: win rates above, stat totals below, both over the fifty decades.
class Chart {
 public:
  // Sizes in SVG units. The curves get 960 - 70 - 150 = 740 across; the right margin holds the
  // legend.
  static constexpr double kWidth = 960, kLeft = 70, kRight = 150, kTop = 40;
  static constexpr double kPanel = 260, kGap = 70;

  // Finds the scale both axes need before anything is drawn. The rows are expected in rising order
  // of decade, as the last one sets the right end of the axis.
  explicit Chart(const std::vector<DecadeRow>& rows) : rows_(rows) {
    last_decade_ = rows.empty() ? 1 : rows.back().decade;
    for (const DecadeRow& row : rows)
      stats_top_ = std::max({stats_top_, row.rival_stats, row.typical.mean_stats(),
                             row.careless.mean_stats()});
    // Rounds up to a whole hundred so that the top grid line meets the panel's edge: 1234 becomes
    // 1300. The starting value of 100 keeps the scale above zero when every total is 0.
    stats_top_ = std::ceil(stats_top_ / 100) * 100;
  }

  std::string draw() {
    // 40 + 520 + 70 + 60 = 690; the last 60 leave room for the lower panel's decade numbers and
    // axis title.
    const double height = kTop + 2 * kPanel + kGap + 60;
    out_ = format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
        "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"13\">\n"
        "<rect width=\"100%%\" height=\"100%%\" fill=\"#f3eddf\"/>\n",
        kWidth, height, kWidth, height);
    win_panel();
    stats_panel();
    out_ += "</svg>\n";
    return out_;
  }

 private:
  // Maps decade 1 to the left edge and the last decade to the right one. With 50 decades, 25.5
  // falls at 70 + 24.5 / 49 * 740 = 440. The span is at least 1, so a single decade does not
  // divide by zero.
  double x(double decade) const {
    const double span = std::max(1, last_decade_ - 1);
    return kLeft + (decade - 1) / span * (kWidth - kLeft - kRight);
  }
  // SVG's y grows downwards, so the value is subtracted from the panel's bottom. In the upper
  // panel 75 of 100 lies at 40 + 260 - 195 = 105.
  double y(double value, double top_value, double panel_top) const {
    return panel_top + kPanel - value / top_value * kPanel;
  }

  void axes(double panel_top, double top_value, double step, const char* unit,
            const char* title) {
    out_ += format("<text x=\"%.0f\" y=\"%.0f\" font-size=\"15\" fill=\"%s\">%s</text>\n", kLeft,
                   panel_top - 12, kRivalColour, title);
    // The small tolerance keeps the top grid line if adding up the steps should end a hair above
    // top_value.
    for (double v = 0; v <= top_value + 1e-9; v += step) {
      const double py = y(v, top_value, panel_top);
      out_ += format(
          "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#cfc6b6\"/>\n"
          "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" fill=\"#6f665b\">%.0f%s</text>\n",
          kLeft, py, x(last_decade_), py, kLeft - 8, py + 4, v, unit);
    }
    // Steps by 4 once and then by 5, which labels decades 1, 5, 10, 15 and so on.
    for (int d = 1; d <= last_decade_; d += d == 1 ? 4 : 5)
      out_ += format(
          "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" fill=\"#6f665b\">%d</text>\n", x(d),
          panel_top + kPanel + 18, d);
    out_ += format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" fill=\"#6f665b\">decade"
                   "</text>\n",
                   (kLeft + x(last_decade_)) / 2, panel_top + kPanel + 36);
  }

  // Draws one curve and its legend entry. label_row places the entry 20 units below the previous
  // row, so each curve in a panel needs its own number.
  void line(const std::function<double(const DecadeRow&)>& value, double top_value,
            double panel_top, const char* colour, const char* label, int label_row) {
    std::string points;
    for (const DecadeRow& row : rows_)
      points += format("%.1f,%.1f ", x(row.decade), y(value(row), top_value, panel_top));
    out_ += format(
        "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"2\" points=\"%s\"/>\n"
        "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"2\"/>\n"
        "<text x=\"%.1f\" y=\"%.1f\" fill=\"%s\">%s</text>\n",
        colour, points.c_str(), kWidth - kRight + 16, panel_top + 20 * label_row + 10,
        kWidth - kRight + 36, panel_top + 20 * label_row + 10, colour, kWidth - kRight + 42,
        panel_top + 20 * label_row + 14, kRivalColour, label);
  }

  // The typical clan's target bands and the careless clan's ceiling, decade by decade.
  void targets(double panel_top) {
    for (const Target& t : TARGETS) {
      // Half a decade is added on each side so that neighbouring bands meet: one ending at 10 and
      // one starting at 11 both reach 10.5. The clamps keep the outermost bands inside the axis.
      const double from = x(std::max(1.0, t.first_decade - 0.5));
      const double to = x(std::min<double>(last_decade_, t.last_decade + 0.5));
      // The higher rate has the smaller y, so the rectangle starts at high and its height is low -
      // high.
      const double high = y(t.typical_high, 100, panel_top), low = y(t.typical_low, 100, panel_top);
      out_ += format(
          "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\" "
          "stroke=\"none\"/>\n",
          from, high, to - from, low - high, kBandColour);
      const auto level = [&](int value, const char* colour, const char* dashes) {
        // A negative value means that the target sets no ceiling, so no line is drawn.
        if (value < 0) return;
        const double py = y(value, 100, panel_top);
        out_ += format(
            "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
            "stroke-width=\"1.5\" stroke-dasharray=\"%s\"/>\n",
            from, py, to, py, colour, dashes);
      };
      level(t.careless_high, kCarelessColour, "6 4");
    }
  }

  void win_panel() {
    const double top = kTop;
    // Drawn first so that the bands lie beneath the grid and the curves.
    targets(top);
    axes(top, 100, 20, " %", "Win rate against the decade's rivals");
    line([](const DecadeRow& r) { return r.typical.win_rate(); }, 100, top, kTypicalColour,
         "typical clan", 0);
    line([](const DecadeRow& r) { return r.careless.win_rate(); }, 100, top, kCarelessColour,
         "careless clan", 1);
    line([](const DecadeRow& r) { return r.plain.win_rate(); }, 100, top, kPlainColour,
         "typical, plainly", 2);
    // The targets' marks, below the lines' names.
    const double x0 = kWidth - kRight + 16, x1 = kWidth - kRight + 36;
    // The swatch is centred at top + 90, which is legend row 4. The curves use rows 0 to 2, and
    // row 3 stays blank as a gap.
    out_ += format(
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"20\" height=\"12\" fill=\"%s\"/>\n"
        "<text x=\"%.1f\" y=\"%.1f\" fill=\"%s\">typical's band</text>\n",
        x0, top + 84, kBandColour, x1 + 6, top + 94, kRivalColour);
    // Dashed legend entry, with the same dash pattern as the line it explains and on the same row
    // spacing as the curves' names.
    const auto mark = [&](int row, const char* colour, const char* dashes, const char* label) {
      const double py = top + 20 * row + 10;
      out_ += format(
          "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
          "stroke-width=\"1.5\" stroke-dasharray=\"%s\"/>\n"
          "<text x=\"%.1f\" y=\"%.1f\" fill=\"%s\">%s</text>\n",
          x0, py, x1, py, colour, dashes, x1 + 6, py + 4, kRivalColour, label);
    };
    mark(5, kCarelessColour, "6 4", "careless ceiling");
  }

  // Begins at 40 + 260 + 70 = 370. The axis and all three curves must share stats_top_, or their
  // heights could not be compared.
  void stats_panel() {
    const double top = kTop + kPanel + kGap;
    axes(top, stats_top_, 100, "", "Stat total of each side's five fighters");
    line([](const DecadeRow& r) { return r.rival_stats; }, stats_top_, top, kRivalColour,
         "rival", 0);
    line([](const DecadeRow& r) { return r.typical.mean_stats(); }, stats_top_, top,
         kTypicalColour, "typical clan", 1);
    line([](const DecadeRow& r) { return r.careless.mean_stats(); }, stats_top_, top,
         kCarelessColour, "careless clan", 2);
  }

  // Held by reference, so the caller's vector must outlive the chart.
  const std::vector<DecadeRow>& rows_;
  int last_decade_ = 1;
  double stats_top_ = 100;
  std::string out_;
};

}  // namespace

// Both ends of the band and the ceiling are allowed values. The rates are compared unrounded:
// against a band ending at 70, a rate of 70.4 fails although the table prints it as 70 %.
bool within_target(const DecadeRow& row) {
  const Target& t = target_of(row.decade);
  const double typical = row.typical.win_rate(), careless = row.careless.win_rate();
  return typical >= t.typical_low && typical <= t.typical_high &&
         (t.careless_high < 0 || careless <= t.careless_high);
}

std::string balance_markdown(const std::vector<DecadeRow>& rows, int clans) {
  std::string text =
      "# Balance: clans against the rivals of their decade\n\n"
      "Written by kinhall_balance_table (tools/data) from the shipped data; run it again after\n"
      "changing the catalogue, the rules or the rivals. " +
      format("%d", clans) +
      " clans of each of two kinds are led\n"
      "for five hundred years through the game's own year-end settlement: a typical clan\n"
      "(tools/data/typical_clan.hpp), which studies the skills its members would carry,\n"
      "cultivates the stats they strike with and fields its five strongest (the playthrough\n"
      "test leads its clan the same way), and a careless clan (tools/data/careless_clan.hpp), which\n"
      "recruits alike but spends its other points at random, never studies and fields its first\n"
      "five living members. In the challenge year of every decade each clan meets each rival of\n"
      "that decade. Both sides are built as the battle screen builds them\n"
      "(src/rules/battle_sides.hpp); each battle is fought by the engine alone with seed 500, the\n"
      "enemy side's policy choosing for both sides, as a thoughtful player would choose. For\n"
      "comparison the typical clan also fights each rival played plainly, as a new player may\n"
      "play: each round it uses the first skill that can be used, again and again, or the last\n"
      "one first; a win either way counts (no target). Stats are the sums of 力 技 体 心 over\n"
      "the five fighters; rounds are the rounds the typical clan's battles lasted on average.\n"
      "How the rivals' strength is derived and tuned is written in data/enemy/strength.md.\n\n"
      "![Win rates and stats by decade](balance.svg)\n\n"
      "## Targets\n\n"
      "| decades | typical clan wins | careless clan wins |\n"
      "|---|---|---|\n";
  // The c_str() pointers come from temporaries that last until the whole statement ends, so format
  // can still read them.
  for (const Target& t : TARGETS)
    text += format("| %s | %d–%d %% | %s |\n", decades_text(t).c_str(), t.typical_low,
                   t.typical_high,
                   t.careless_high < 0 ? "—" : format("at most %d %%", t.careless_high).c_str());
  // Gathered before the table is written, because the summary sentence stands above it.
  std::vector<int> outside;
  for (const DecadeRow& row : rows)
    if (!within_target(row)) outside.push_back(row.decade);
  if (outside.empty()) {
    text += "\nEvery decade is within its targets.\n";
  } else {
    text += "\nOutside their targets (marked below):";
    for (int decade : outside) text += format(" %d", decade);
    text += ".\n";
  }
  text +=
      "\n## Decades\n\n"
      "| decade | year | rival's stats | typical: fights | wins | stats | played plainly: wins "
      "| careless: fights | wins | stats | rounds |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|\n";
  // The year is the decade times ten, and a star marks a row outside its targets. The final column
  // shows the typical clan's rounds, although it follows the careless clan's figures.
  for (const DecadeRow& row : rows)
    text += format(
        "| %d%s | %d | %.0f | %d | %.0f %% | %.0f | %.0f %% | %d | %.0f %% | %.0f | %.1f |\n",
        row.decade, within_target(row) ? "" : " *", row.decade * 10, row.rival_stats,
        row.typical.fights, row.typical.win_rate(), row.typical.mean_stats(),
        row.plain.win_rate(), row.careless.fights, row.careless.win_rate(),
        row.careless.mean_stats(), row.typical.mean_rounds());
  return text;
}

// The temporary chart lives until draw has returned its text, well within the life of rows.
std::string balance_svg(const std::vector<DecadeRow>& rows) { return Chart(rows).draw(); }

}  // namespace kh::balance
