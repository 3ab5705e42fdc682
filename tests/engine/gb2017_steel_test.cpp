// Table 4.4.1 and the reading of a grade.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/gb2017/steel.h"

namespace korvane::gb2017 {
namespace {

TEST(ReadSteelGrade, TakesTheNamesInAnyCaseAndTheNominalYields) {
  struct Case {
    const char* text;
    SteelGrade grade;
  };
  const Case cases[] = {
      {"Q235", SteelGrade::Q235}, {"q235", SteelGrade::Q235},
      {"235", SteelGrade::Q235},  {"Q345", SteelGrade::Q345},
      {"q345", SteelGrade::Q345}, {"345", SteelGrade::Q345},
      {"Q390", SteelGrade::Q390}, {"390", SteelGrade::Q390},
      {"Q420", SteelGrade::Q420}, {"420", SteelGrade::Q420},
      {"q460", SteelGrade::Q460}, {" Q460 ", SteelGrade::Q460},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ReadSteelGrade(c.text).has_value()) << c.text;
    EXPECT_EQ(*ReadSteelGrade(c.text), c.grade) << c.text;
  }
  for (const char* text :
       {"", "Q", "Q999", "Q 345", "345.0", "QQ235", "Q2350", "Q345B", "２３５", "S235"})
    EXPECT_FALSE(ReadSteelGrade(text).has_value()) << '"' << text << '"';
}

TEST(SteelGrade, NamesAndNominalYields) {
  EXPECT_EQ(GradeName(SteelGrade::Q390), "Q390");
  EXPECT_EQ(NominalYield(SteelGrade::Q235), 235);
  EXPECT_EQ(NominalYield(SteelGrade::Q460), 460);
}

// Each band's upper bound and the thickness just above it.
TEST(DesignStrengths, EachBandEndsAtItsBoundInclusive) {
  struct Case {
    SteelGrade grade;
    double t, f, fy, fu;
  };
  const Case cases[] = {
      {SteelGrade::Q235, 0.5, 215, 235, 370},   {SteelGrade::Q235, 16, 215, 235, 370},
      {SteelGrade::Q235, 16.01, 205, 225, 370}, {SteelGrade::Q235, 17, 205, 225, 370},
      {SteelGrade::Q235, 40, 205, 225, 370},    {SteelGrade::Q235, 40.5, 200, 215, 370},
      {SteelGrade::Q235, 100, 200, 215, 370},   {SteelGrade::Q345, 16, 305, 345, 470},
      {SteelGrade::Q345, 40, 295, 335, 470},    {SteelGrade::Q345, 63, 290, 325, 470},
      {SteelGrade::Q345, 64, 280, 315, 470},    {SteelGrade::Q345, 80, 280, 315, 470},
      {SteelGrade::Q345, 81, 270, 305, 470},    {SteelGrade::Q345, 100, 270, 305, 470},
      {SteelGrade::Q390, 16, 345, 390, 490},    {SteelGrade::Q390, 17, 330, 370, 490},
      {SteelGrade::Q390, 63, 310, 350, 490},    {SteelGrade::Q390, 64, 295, 330, 490},
      {SteelGrade::Q420, 16, 375, 420, 520},    {SteelGrade::Q420, 40, 355, 400, 520},
      {SteelGrade::Q420, 41, 320, 380, 520},    {SteelGrade::Q420, 100, 305, 360, 520},
      {SteelGrade::Q460, 16, 410, 460, 550},    {SteelGrade::Q460, 40, 390, 440, 550},
      {SteelGrade::Q460, 63, 355, 420, 550},    {SteelGrade::Q460, 99, 340, 400, 550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GradeName(c.grade)) + " t " + std::to_string(c.t));
    const auto row = DesignStrengths(c.grade, c.t);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->f, c.f);
    EXPECT_EQ(row->fy, c.fy);
    EXPECT_EQ(row->fu, c.fu);
  }
}

TEST(DesignStrengths, NoRowOutsideTheTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (SteelGrade g : {SteelGrade::Q235, SteelGrade::Q345, SteelGrade::Q460})
    for (double t : {0.0, -1.0, 100.0001, 101.0, nan})
      EXPECT_FALSE(DesignStrengths(g, t).has_value()) << GradeName(g) << " t " << t;
}

TEST(GoverningThickness, IsTheThickerPlateOrTheTubeWall) {
  EXPECT_EQ(GoverningThickness(SectionKind::WeldedI, 20, 10), 20);
  EXPECT_EQ(GoverningThickness(SectionKind::WeldedBox, 12, 18), 18);
  EXPECT_EQ(GoverningThickness(SectionKind::WeldedTube, 12, 40), 12);
}

}  // namespace
}  // namespace korvane::gb2017
