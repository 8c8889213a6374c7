#pragma once
// The time each frame took, split into the game's logic and the drawing, and what the drawing
// cost the GPU (triangles, draw calls), for the `--stats` line.
#include <algorithm>
#include <cstddef>
#include <vector>

class FrameTimes {
 public:
  void Add(double logicSeconds, double drawSeconds) {
    logic_.push_back(logicSeconds);
    draw_.push_back(drawSeconds);
    total_.push_back(logicSeconds + drawSeconds);
  }
  void AddDrawing(std::size_t triangles, std::size_t shadowTriangles, std::size_t drawCalls, double collectSeconds,
                  std::size_t objects, std::size_t shapes, std::size_t shapesWorkedOut) {
    objects_.push_back(static_cast<double>(objects));
    triangles_.push_back(static_cast<double>(triangles));
    shadowTriangles_.push_back(static_cast<double>(shadowTriangles));
    drawCalls_.push_back(static_cast<double>(drawCalls));
    collect_.push_back(collectSeconds);
    shapes_.push_back(static_cast<double>(shapes));
    shapesWorkedOut_.push_back(static_cast<double>(shapesWorkedOut));
  }
  std::size_t count() const { return total_.size(); }
  double MedianTriangles() const { return Median(triangles_); }
  double MedianShadowTriangles() const { return Median(shadowTriangles_); }
  double MedianDrawCalls() const { return Median(drawCalls_); }
  double MedianCollect() const { return Median(collect_); }
  double MedianShapes() const { return Median(shapes_); }
  double MedianObjects() const { return Median(objects_); }
  double MedianShapesWorkedOut() const { return Median(shapesWorkedOut_); }
  double MedianLogic() const { return Median(logic_); }
  double MedianDraw() const { return Median(draw_); }
  double MedianTotal() const { return Median(total_); }
  // The time 99 frames in 100 stay within: what "held at the frame rate" is judged by.
  double Percentile99Total() const {
    if (total_.empty()) return 0.0;
    std::vector<double> sorted = total_;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  }

  // The middle value (the mean of the two middle ones for an even count); 0 without samples.
  static double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    return (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid)) + upper) / 2.0;
  }

 private:
  std::vector<double> logic_;
  std::vector<double> draw_;
  std::vector<double> total_;
  std::vector<double> triangles_;
  std::vector<double> shadowTriangles_;
  std::vector<double> drawCalls_;
  std::vector<double> collect_;
  std::vector<double> shapes_;
  std::vector<double> objects_;
  std::vector<double> shapesWorkedOut_;
};
