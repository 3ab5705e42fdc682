// The grades' strengths by thickness and the reading of a grade.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/gb2017/steel.h"

namespace korvane::gb2017 {
namespace {

// Spellings read and refused, each grade's quality letters at both ends of
// its range and just outside them.
TEST(ReadSteelGrade, ReadsGradesAsEngineersWriteThem) {
  // Each case pairs a spelling with the grade it must read as: lower case, bare digits, a quality
  // letter, an N or M delivery suffix with or without a letter, and spaces around the text.
  struct Case {
    const char* text;
    SteelGrade grade;
  };
  const Case read[] = {
      {"Q235", SteelGrade::Q235},   {"q235", SteelGrade::Q235},
      {"235", SteelGrade::Q235},    {"Q235A", SteelGrade::Q235},
      {"Q235B", SteelGrade::Q235},  {"q235d", SteelGrade::Q235},
      {"Q345", SteelGrade::Q345},   {"q345", SteelGrade::Q345},
      {"345", SteelGrade::Q345},    {"Q345A", SteelGrade::Q345},
      {"Q345E", SteelGrade::Q345},  {"Q355", SteelGrade::Q355},
      {"355", SteelGrade::Q355},    {"Q355B", SteelGrade::Q355},
      {"q355c", SteelGrade::Q355},  {"Q355F", SteelGrade::Q355},
      {"Q355ND", SteelGrade::Q355}, {"Q355MC", SteelGrade::Q355},
      {"q355nd", SteelGrade::Q355}, {"Q355N", SteelGrade::Q355},
      {"Q355M", SteelGrade::Q355},  {"  Q355B  ", SteelGrade::Q355},
      {"Q390", SteelGrade::Q390},   {"Q390C", SteelGrade::Q390},
      {"Q390NE", SteelGrade::Q390}, {"390", SteelGrade::Q390},
      {"Q420", SteelGrade::Q420},   {"Q420MB", SteelGrade::Q420},
      {"420", SteelGrade::Q420},    {"q460", SteelGrade::Q460},
      {" Q460 ", SteelGrade::Q460}, {"Q460NF", SteelGrade::Q460},
  };
  for (const Case& c : read) {
    ASSERT_TRUE(ReadSteelGrade(c.text).has_value()) << '"' << c.text << '"';
    EXPECT_EQ(*ReadSteelGrade(c.text), c.grade) << c.text;
  }
  // Each of these must read as nothing: spaces or tabs inside or before the text, a decimal,
  // doubled or misordered suffixes, quality letters outside a grade's range (Q235E, Q355A, Q460A),
  // GJ and NH suffixes, full-width characters, and other standards' names.
  for (const char* text :
       {"",          "Q",       "B",       "Q999",   "Q350",   "Q 345",   "Q355 B",
        "345.0",     "QQ235",   "Q2350",   "Q235E",  "Q235N",  "Q235NB",  "Q345F",
        "Q345N",     "Q345MB",  "Q355A",   "Q355G",  "Q355NA", "Q355NN",  "Q355BN",
        "Q355BC",    "Q345GJ",  "Q345GJC", "Q390GJ", "Q355NH", "Q355NHD", "Q355GNH",
        "Q355B-Z15", "Q355\tB", "\tQ355",  "２３５", "S235",   "Q460A",   "Ｑ355"})
    EXPECT_FALSE(ReadSteelGrade(text).has_value()) << '"' << text << '"';
}

// RefusalOf sorts refused text into kinds: GJ suffixes and NH suffixes each get their own kind,
// whatever the case and surrounding spaces, while empty text, a bare "GJ" and any other unread
// name are Unknown.
TEST(RefusalOf, NamesTheSteelsThatHaveTablesOfTheirOwn) {
  struct Case {
    const char* text;
    RefusedSteel refusal;
  };
  const Case cases[] = {
      {"Q345GJ", RefusedSteel::HighPerformance},
      {"q390gjc", RefusedSteel::HighPerformance},
      {"Q355NH", RefusedSteel::Weathering},
      {" Q355NHD ", RefusedSteel::Weathering},
      {"Q999", RefusedSteel::Unknown},
      {"Q355X", RefusedSteel::Unknown},
      {"GJ", RefusedSteel::Unknown},
      {"", RefusedSteel::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusalOf(c.text), c.refusal) << c.text;
}

TEST(SteelGrade, NamesYieldsAndSources) {
  EXPECT_EQ(GradeName(SteelGrade::Q390), "Q390");
  EXPECT_EQ(GradeName(SteelGrade::Q355), "Q355");
  EXPECT_EQ(NominalYield(SteelGrade::Q235), 235);
  EXPECT_EQ(NominalYield(SteelGrade::Q355), 355);
  EXPECT_EQ(NominalYield(SteelGrade::Q460), 460);
  // Q355 is the only grade whose strengths come from the GB 55006 commentary; every other grade in
  // kSteelGrades takes Table441.
  for (SteelGrade g : kSteelGrades)
    EXPECT_EQ(SourceOf(g), g == SteelGrade::Q355 ? StrengthSource::Gb55006Commentary
                                                 : StrengthSource::Table441)
        << GradeName(g);
  // GradeAsTyped trims the surrounding spaces but keeps the case and the quality letter, so "q345"
  // comes back unchanged.
  EXPECT_EQ(GradeAsTyped("  Q355B "), "Q355B");
  EXPECT_EQ(GradeAsTyped("q345"), "q345");
}

// Each band's upper bound and the thickness just above it.
TEST(DesignStrengths, EachBandEndsAtItsBoundInclusive) {
  // t is the thickness in mm; f, fy and fu are the expected design strength, yield and ultimate
  // strength.
  struct Case {
    SteelGrade grade;
    double t, f, fy, fu;
  };
  // A thickness equal to a band's bound still takes that band. Q235 at 16 gives f 215 and fy 235,
  // and at 16.01 it already drops to 205 and 225. Within a grade fu stays the same at every
  // thickness.
  const Case cases[] = {
      {SteelGrade::Q235, 0.5, 215, 235, 370},
      {SteelGrade::Q235, 16, 215, 235, 370},
      {SteelGrade::Q235, 16.01, 205, 225, 370},
      {SteelGrade::Q235, 17, 205, 225, 370},
      {SteelGrade::Q235, 40, 205, 225, 370},
      {SteelGrade::Q235, 40.5, 200, 215, 370},
      {SteelGrade::Q235, 100, 200, 215, 370},
      {SteelGrade::Q345, 16, 305, 345, 470},
      {SteelGrade::Q345, 40, 295, 335, 470},
      {SteelGrade::Q345, 63, 290, 325, 470},
      {SteelGrade::Q345, 64, 280, 315, 470},
      {SteelGrade::Q345, 80, 280, 315, 470},
      {SteelGrade::Q345, 81, 270, 305, 470},
      {SteelGrade::Q345, 100, 270, 305, 470},
      {SteelGrade::Q390, 16, 345, 390, 490},
      {SteelGrade::Q390, 17, 330, 370, 490},
      {SteelGrade::Q390, 63, 310, 350, 490},
      {SteelGrade::Q390, 64, 295, 330, 490},
      {SteelGrade::Q420, 16, 375, 420, 520},
      {SteelGrade::Q420, 40, 355, 400, 520},
      {SteelGrade::Q420, 41, 320, 380, 520},
      {SteelGrade::Q420, 100, 305, 360, 520},
      {SteelGrade::Q460, 16, 410, 460, 550},
      {SteelGrade::Q460, 40, 390, 440, 550},
      {SteelGrade::Q460, 63, 355, 420, 550},
      {SteelGrade::Q460, 99, 340, 400, 550},
      // Q355: every band's bound and the next millimetre.
      {SteelGrade::Q355, 0.5, 305, 355, 470},
      {SteelGrade::Q355, 16, 305, 355, 470},
      {SteelGrade::Q355, 17, 295, 345, 470},
      {SteelGrade::Q355, 40, 295, 345, 470},
      {SteelGrade::Q355, 41, 290, 335, 470},
      {SteelGrade::Q355, 63, 290, 335, 470},
      {SteelGrade::Q355, 64, 280, 325, 470},
      {SteelGrade::Q355, 80, 280, 325, 470},
      {SteelGrade::Q355, 81, 270, 315, 470},
      {SteelGrade::Q355, 100, 270, 315, 470},
  };
  for (const Case& c : cases) {
    // The trace names the grade and thickness, so a failing EXPECT_EQ below points to its row.
    SCOPED_TRACE(std::string(GradeName(c.grade)) + " t " + std::to_string(c.t));
    const auto row = DesignStrengths(c.grade, c.t);
    ASSERT_TRUE(row.has_value());
    // Exact equality is expected because every tabulated strength is a whole number, which a
    // double holds exactly.
    EXPECT_EQ(row->f, c.f);
    EXPECT_EQ(row->fy, c.fy);
    EXPECT_EQ(row->fu, c.fu);
  }
}

TEST(DesignStrengths, NoRowOutsideTheTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Zero, negative, just over 100 mm and NaN give no row for any grade. NaN compares false with
  // every bound, so it is tried as well.
  for (SteelGrade g : kSteelGrades)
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
