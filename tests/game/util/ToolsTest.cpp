/*
 * Checks plain geometry helpers against values worked out by hand: triangle area, point in polygon
 * and points along an ellipse. Each group includes the degenerate input, such as impossible
 * triangles, empty polygons and steps that do not advance, where the helper must return zero,
 * false or an empty list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/util/Tools.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Utils::Tools;

TEST(ToolsTest, TriangleAreaFromCornersAndFromSides) {
  // Half the perimeter is 6, and the root of 6 * 3 * 2 * 1 is 6.
  EXPECT_FLOAT_EQ(Tools::GetArea(3.f, 4.f, 5.f), 6.f);
  EXPECT_NEAR(Tools::GetArea(2.f, 2.f, 2.f), std::sqrt(3.f), 1e-5f);
  EXPECT_FLOAT_EQ(Tools::GetArea(Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(0, 3, 0)), 6.f);
  EXPECT_NEAR(Tools::GetArea(Vec3(1, 0, 1), Vec3(1, 0, 5), Vec3(4, 0, 1)), 6.f, 1e-5f);
  // Flat and impossible triangles have no area (not NaN).
  const float flat = Tools::GetArea(Vec3(0, 0, 0), Vec3(0.1f, 0.2f, 0.3f), Vec3(0.3f, 0.6f, 0.9f));
  EXPECT_FALSE(std::isnan(flat));
  EXPECT_NEAR(flat, 0.f, 1e-3f);
  // Half the perimeter is 3.5, less than the side of 5, so the product under Heron's root is
  // negative and the result must be held at zero.
  EXPECT_EQ(Tools::GetArea(1.f, 1.f, 5.f), 0.f);
}

TEST(ToolsTest, PointInPolygonByEvenOddRule) {
  const std::vector<Vec2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  // An L: the square with its top-right quarter cut away.
  const std::vector<Vec2> ell{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
  const std::vector<Vec2> triangle{{0, 0}, {4, 0}, {0, 4}};
  struct Case {
    const std::vector<Vec2>* poly;
    Vec2 p;
    bool inside;
  };
  const std::vector<Vec2> empty;
  // From (1, 3) in the L, a ray to the right crosses one edge, at x = 2, which is odd and so
  // inside; from (3, 3) it crosses none. No point lies on an edge, so the table fixes nothing for
  // boundaries.
  const Case cases[] = {
      {&square, {2, 2}, true},    {&square, {5, 2}, false},  {&square, {-1, 2}, false}, {&square, {2, 5}, false},
      {&ell, {1, 3}, true},       {&ell, {3, 1}, true},      {&ell, {3, 3}, false},     {&triangle, {1, 1}, true},
      {&triangle, {3, 3}, false}, {&empty, {0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Tools::ContainsPoint(*c.poly, c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(Tools::IsPointInPolygon(*c.poly, c.p), c.inside) << c.p.x << "," << c.p.y;
  }
}

TEST(ToolsTest, GraphPathWalksTheEllipseUpToButNotIncludingTheAngle) {
  const auto points = Tools::GetGraphPath(Vec3(1, 2, 3), 2.f, 4.f, 90.f, 360.f);
  // The angles are 0, 90, 180 and 270, with radius 2 along x and 4 along z: 0 gives x = 1 + 2 and
  // 90 gives z = 3 + 4. Including 360 would repeat the first point.
  const std::vector<Vec3> expected{{3, 2, 3}, {1, 2, 7}, {-1, 2, 3}, {1, 2, -1}};
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, expected[i].x, 1e-4f) << i;
    EXPECT_FLOAT_EQ(points[i].y, expected[i].y) << i;
    EXPECT_NEAR(points[i].z, expected[i].z, 1e-4f) << i;
  }
  EXPECT_EQ(Tools::GetGraphPath(Vec3(0), 1, 1, 90.f, 90.f).size(), 1u);
  EXPECT_EQ(Tools::GetGraphPath(Vec3(0), 1, 1, 90.f, 90.5f).size(), 2u);
  // The points are 0 to 0.9; a running sum that rounds to just below 1 would add an eleventh.
  EXPECT_EQ(Tools::GetGraphPath(Vec3(0), 1, 1, 0.1f, 1.f).size(), 10u);
  EXPECT_TRUE(Tools::GetGraphPath(Vec3(0), 1, 1, 10.f, 0.f).empty());
  // A step that never advances would loop for ever.
  EXPECT_TRUE(Tools::GetGraphPath(Vec3(0), 1, 1, 0.f, 360.f).empty());
  EXPECT_TRUE(Tools::GetGraphPath(Vec3(0), 1, 1, -5.f, 360.f).empty());
}

}  // namespace
