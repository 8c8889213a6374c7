/*
 * Draws a run's report as one SVG chart: coins held and coins earned over game time, with
 * purchases and farm changes marked. WritePlotSvg first derives the three axes from the largest
 * values, then writes the elements from back to front, since SVG paints later elements over
 * earlier ones. Every time and amount passes through the X, YCoins and YEarned mappings, so grid,
 * marks and curves stay aligned. The helpers above it format numbers, choose round steps and space
 * the labels.
 */
#include "sim/PlotSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace sim {

namespace {

constexpr double kWidth = 1200, kHeight = 720;
// The top margin is the widest because it holds the title, the legend and the slanted purchase
// labels.
constexpr double kLeft = 90, kRight = 90, kTop = 150, kBottom = 70;
// The plot area comes to 1020 by 500 pixels.
constexpr double kPlotW = kWidth - kLeft - kRight, kPlotH = kHeight - kTop - kBottom;
constexpr const char* kCoinsColour = "#1f6fb4";
constexpr const char* kEarnedColour = "#555555";
constexpr const char* kUnlockColour = "#2e9b4a";
constexpr const char* kUpgradeColour = "#d9822b";

// Fixed notation with one decimal, a tenth of a pixel for coordinates, where a stream's default
// format could switch to an exponent for large values.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// A tick's number: whole numbers without decimals.
std::string Tick(double v) {
  // Tick values come from repeated addition, so a whole number may arrive as 0.9999999999999999;
  // the tolerance still prints it as 1.
  if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(static_cast<long long>(std::llround(v)));
  return Num(v);
}

// Works character by character on the input, so the ampersands it writes itself are not escaped
// again.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// A round step that cuts `span` into about `parts` pieces: 1, 2 or 5 times a power of ten.
double NiceStep(double span, int parts) {
  if (span <= 0) return 1;
  // For a span of 230 in 5 parts this is 46 and the power is 10; 10 and 20 are too small, so the
  // step is 50.
  const double raw = span / parts;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

// A scale from 0 to a whole number of steps. A top of 230 gives a step of 50 and a max of 250. The
// top is raised to at least 1, so max is never zero and the mappings can divide by it.
struct Axis {
  double max = 1, step = 1;
  explicit Axis(double top, int parts = 5) {
    top = std::max(top, 1.0);
    step = NiceStep(top, parts);
    // A frame's rounding past a whole step does not open another one.
    max = std::max(step, std::ceil(top / step - 1e-6) * step);
  }
};

// A purchase's mark label, short enough to stand beside its neighbours.
std::string ShortLabel(const Purchase& p) {
  if (p.kind == Purchase::Kind::Unlock) return "unlock " + std::to_string(p.unlockId);
  // A type outside the switch keeps the empty name, and the label shows just the level.
  const char* name = "";
  switch (p.type) {
    case ELevelType::Chicken_CreateEggTime: name = "laying time"; break;
    case ELevelType::Chicken_Number: name = "chickens"; break;
    case ELevelType::Chicken_Type: name = "chicken type"; break;
    case ELevelType::Worker_Number: name = "workers"; break;
    case ELevelType::Worker_MoveSpeed: name = "worker speed"; break;
    case ELevelType::Worker_Capacity: name = "worker load"; break;
    case ELevelType::Player_MoveSpeed: name = "farmer speed"; break;
    case ELevelType::Player_Capacity: name = "farmer load"; break;
  }
  return std::string(name) + " " + std::to_string(p.level);
}

// Where each label goes along the top: at its mark where there is room, else pushed aside just
// enough, within [from, to].
std::vector<double> PlaceLabels(const std::vector<double>& marks, double gap, double from, double to) {
  std::vector<double> at(marks);
  // The first pass goes left to right and pushes labels right: with a gap of 11, marks at 100 and
  // 103 give labels at 100 and 111.
  for (std::size_t i = 0; i < at.size(); ++i) at[i] = std::max(i ? at[i - 1] + gap : from, at[i]);
  // The second pass goes right to left and pulls back what ran past the end: with a limit of 1160,
  // labels at 1155 and 1166 become 1149 and 1160. The index is unsigned, so it is tested before it
  // is decremented.
  for (std::size_t i = at.size(); i-- > 0;) at[i] = std::min(i + 1 < at.size() ? at[i + 1] - gap : to, at[i]);
  return at;
}

}  // namespace

void WritePlotSvg(const SimReport& r, std::ostream& out) {
  const double seconds = std::max(1.0, r.gameSeconds);
  const double minutes = seconds / 60.0;
  std::int64_t topCoins = 1, topEarned = 1;
  for (const TimelineRow& row : r.timeline) {
    topCoins = std::max(topCoins, row.coins);
    topEarned = std::max(topEarned, row.coinsEarned);
  }
  // Each curve has its own scale; otherwise the running total of earnings could flatten the coins
  // held.
  const Axis coinsAxis{double(topCoins)}, earnedAxis{double(topEarned)};
  const Axis timeAxis(minutes, 10);
  // Takes seconds though the axis counts minutes. With an axis of 30 minutes, 900 seconds land at
  // 90 + 1020 * 0.5 = 600.
  auto X = [&](double s) { return kLeft + kPlotW * (s / 60.0) / timeAxis.max; };
  // SVG's y grows downwards, hence the 1 minus: zero lies on the bottom edge at 650 and the axis
  // maximum on the top edge at 150.
  auto YCoins = [&](double v) { return kTop + kPlotH * (1 - v / coinsAxis.max); };
  auto YEarned = [&](double v) { return kTop + kPlotH * (1 - v / earnedAxis.max); };

  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight << "\" viewBox=\"0 0 "
      << kWidth << ' ' << kHeight << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  std::string scenes;
  for (const FarmRecord& farm : r.farms)
    if (scenes.find(farm.scene) == std::string::npos) scenes += (scenes.empty() ? "" : ", ") + farm.scene;
  out << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">farm sim: seed " << r.seed << ", "
      << Num(minutes) << " game minutes" << (scenes.empty() ? "" : ", " + Escaped(scenes)) << "</text>\n";
  // Legend.
  out << "<g font-size=\"12\"><line x1=\"" << kLeft << "\" y1=\"42\" x2=\"" << kLeft + 24 << "\" y2=\"42\" stroke=\""
      << kCoinsColour << "\" stroke-width=\"2.5\"/><text x=\"" << kLeft + 30 << "\" y=\"46\">coins held (left axis)</text>"
      << "<line x1=\"" << kLeft + 190 << "\" y1=\"42\" x2=\"" << kLeft + 214 << "\" y2=\"42\" stroke=\"" << kEarnedColour
      << "\" stroke-width=\"2\" stroke-dasharray=\"6 3\"/><text x=\"" << kLeft + 220
      << "\" y=\"46\">coins earned (right axis)</text>"
      << "<line x1=\"" << kLeft + 400 << "\" y1=\"42\" x2=\"" << kLeft + 424 << "\" y2=\"42\" stroke=\"" << kUnlockColour
      << "\" stroke-width=\"1.5\"/><text x=\"" << kLeft + 430 << "\" y=\"46\">unlock</text>"
      << "<line x1=\"" << kLeft + 490 << "\" y1=\"42\" x2=\"" << kLeft + 514 << "\" y2=\"42\" stroke=\"" << kUpgradeColour
      << "\" stroke-width=\"1.5\"/><text x=\"" << kLeft + 520 << "\" y=\"46\">upgrade</text></g>\n";

  // Grid and axes.
  out << "<g stroke=\"#e4e4e4\" stroke-width=\"1\">\n";
  // The small allowance keeps the last line when the added steps come out a hair above the
  // maximum; it is far below any step, so no extra line appears.
  for (double v = 0; v <= coinsAxis.max + 1e-9; v += coinsAxis.step)
    out << "<line x1=\"" << kLeft << "\" y1=\"" << Num(YCoins(v)) << "\" x2=\"" << kLeft + kPlotW << "\" y2=\"" << Num(YCoins(v)) << "\"/>\n";
  out << "</g>\n<g font-size=\"11\">\n";
  for (double v = 0; v <= coinsAxis.max + 1e-9; v += coinsAxis.step)
    out << "<text x=\"" << kLeft - 8 << "\" y=\"" << Num(YCoins(v) + 4) << "\" text-anchor=\"end\" fill=\"" << kCoinsColour << "\">"
        << Tick(v) << "</text>\n";
  // The grid follows the left axis only, so these numbers need not sit on a grid line.
  for (double v = 0; v <= earnedAxis.max + 1e-9; v += earnedAxis.step)
    out << "<text x=\"" << kLeft + kPlotW + 8 << "\" y=\"" << Num(YEarned(v) + 4) << "\" fill=\"" << kEarnedColour << "\">"
        << Tick(v) << "</text>\n";
  for (double m = 0; m <= timeAxis.max + 1e-9; m += timeAxis.step)
    out << "<text x=\"" << Num(X(m * 60)) << "\" y=\"" << kTop + kPlotH + 18 << "\" text-anchor=\"middle\">" << Tick(m)
        << "</text>\n";
  out << "<text x=\"" << kLeft + kPlotW / 2 << "\" y=\"" << kHeight - 22 << "\" text-anchor=\"middle\">game minutes</text>\n"
      << "<text transform=\"translate(22 " << kTop + kPlotH / 2 << ") rotate(-90)\" text-anchor=\"middle\" fill=\"" << kCoinsColour
      << "\">coins held</text>\n"
      << "<text transform=\"translate(" << kWidth - 18 << ' ' << kTop + kPlotH / 2 << ") rotate(90)\" text-anchor=\"middle\" fill=\""
      << kEarnedColour << "\">coins earned</text>\n</g>\n";
  out << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << kPlotW << "\" height=\"" << kPlotH
      << "\" fill=\"none\" stroke=\"#888\"/>\n";

  // Purchases: a line at each, its label above the chart, tied to its line where it had to move.
  std::vector<double> marks;
  for (const Purchase& p : r.purchases) marks.push_back(X(p.seconds));
  // Labels share their index with marks and purchases. They may run to 1160, past the plot's right
  // edge at 1110, which leaves late purchases some room.
  const std::vector<double> labels = PlaceLabels(marks, 11.0, kLeft, kWidth - 40);
  out << "<g font-size=\"10\">\n";
  for (std::size_t i = 0; i < r.purchases.size(); ++i) {
    const Purchase& p = r.purchases[i];
    const char* colour = p.kind == Purchase::Kind::Unlock ? kUnlockColour : kUpgradeColour;
    // Three pieces for each purchase: the line through the plot at its true time, a short tie up
    // to the label's place, and the slanted text.
    out << "<line x1=\"" << Num(marks[i]) << "\" y1=\"" << kTop << "\" x2=\"" << Num(marks[i]) << "\" y2=\"" << kTop + kPlotH
        << "\" stroke=\"" << colour << "\" stroke-width=\"1\" stroke-opacity=\"0.6\"/>\n"
        << "<line x1=\"" << Num(marks[i]) << "\" y1=\"" << kTop << "\" x2=\"" << Num(labels[i]) << "\" y2=\"" << kTop - 10
        << "\" stroke=\"" << colour << "\" stroke-width=\"0.8\"/>\n"
        << "<text transform=\"translate(" << Num(labels[i] + 3) << ' ' << kTop - 12 << ") rotate(-60)\" fill=\"" << colour << "\">"
        << Escaped(ShortLabel(p)) << "</text>\n";
  }
  out << "</g>\n";

  // Each farm from where it came up.
  out << "<g font-size=\"11\" fill=\"#333\">\n";
  for (const FarmRecord& farm : r.farms) {
    const double x = X(farm.enteredSeconds);
    // A farm entered within the first second gets its name but no line, which would fall on the
    // chart's left edge.
    if (farm.enteredSeconds > 1.0)
      out << "<line x1=\"" << Num(x) << "\" y1=\"" << kTop << "\" x2=\"" << Num(x) << "\" y2=\"" << kTop + kPlotH
          << "\" stroke=\"#333\" stroke-width=\"1.5\" stroke-dasharray=\"2 3\"/>\n";
    out << "<text x=\"" << Num(x + 4) << "\" y=\"" << kTop + 16 << "\">" << Escaped(farm.scene) << "</text>\n";
  }
  out << "</g>\n";

  // The curves.
  auto Polyline = [&](auto value, auto y, const char* colour, const char* dash, double width) {
    out << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"" << width << "\"" << dash << " points=\""
        << Num(X(0)) << ',' << Num(y(0.0));
    for (const TimelineRow& row : r.timeline) out << ' ' << Num(X(row.seconds)) << ',' << Num(y(double(value(row))));
    out << "\"/>\n";
  };
  // Earnings go first so that the thicker line of coins held lies on top where they cross.
  Polyline([](const TimelineRow& row) { return row.coinsEarned; }, YEarned, kEarnedColour, " stroke-dasharray=\"6 3\"", 2);
  Polyline([](const TimelineRow& row) { return row.coins; }, YCoins, kCoinsColour, "", 2.5);
  out << "</svg>\n";
}

}  // namespace sim
