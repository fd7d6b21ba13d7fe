#include "data/decay/decaysourcefile.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(DecaySourceFile, ThePageComesBackAsItWasKept)
{
    DecaySourceFile kept;
    kept.unit = ActivityUnit::kBq;
    kept.rows = {{"Cs-137", 1000}, {"Tc-99m", 0.1 + 0.2}};
    kept.time = {true, 2.5, 3, QDateTime(QDate(2020, 3, 1), QTime(0, 0)), QDateTime(QDate(2031, 7, 15), QTime(12, 30))};
    kept.atomsAndMass = true;
    kept.chartBeyond = true;
    const DecaySourceFile read = parseDecaySourceFile(decaySourceFileBytes(kept));
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join(u'\n').toStdString();
    EXPECT_EQ(read.rows, kept.rows);
    EXPECT_EQ(read.unit, ActivityUnit::kBq);
    EXPECT_EQ(read.time, kept.time);
    EXPECT_TRUE(read.atomsAndMass);
    EXPECT_TRUE(read.chartBeyond);
    // A file of an earlier version, rows alone, leaves the page's own time.
    const DecaySourceFile older = parseDecaySourceFile("unit\tMBq\nCo-60\t5\n");
    EXPECT_EQ(older.time, DecayTimeChoice{});
    EXPECT_FALSE(older.time.reference.isValid());
}

TEST(DecaySourceFile, EveryLinePassedOverIsSaidWithItsNumber)
{
    const DecaySourceFile read = parseDecaySourceFile("# a note\n"
                                                      "unit\tBqq\n"
                                                      "Co-60\t5\r\n"
                                                      "Xx-999\t5\n"
                                                      "\n"
                                                      "Cs-137\tabc\n"
                                                      "Co-60\t0\n"
                                                      "Co-60\t5\t6\n"
                                                      "unit\tCi\n"
                                                      "time\tlater\n"
                                                      "duration unit\tweeks\n"
                                                      "reference\tyesterday\n"
                                                      "atoms and mass\tmaybe\n"
                                                      "Sr-90\t2e3\n");
    EXPECT_EQ(read.unit, ActivityUnit::Bq);
    EXPECT_EQ(read.rows, (std::vector<DecaySourceRow>{{"Co-60", 5}, {"Sr-90", 2000}}));
    EXPECT_EQ(read.problems,
              (QStringList{"line 2: the unit \"Bqq\" is not one of mBq, Bq, kBq, MBq and GBq",
                           "line 4: \"Xx-999\" is neither a nuclide's name nor a setting",
                           "line 6: the activity \"abc\" is not a positive number",
                           "line 7: the activity \"0\" is not a positive number",
                           "line 8: not a name and a value with a tab between them",
                           "line 9: the unit \"Ci\" is not one of mBq, Bq, kBq, MBq and GBq",
                           "line 10: the time \"later\" is neither \"after\" nor \"dates\"",
                           "line 11: the duration unit \"weeks\" is not seconds, minutes, hours, days or years",
                           "line 12: the reference \"yesterday\" is not a date and time written as 2026-03-01T00:00:00",
                           "line 13: \"maybe\" is neither yes nor no"}));
    QByteArray many;
    for (int i = 0; i <= MaxDecaySourceRows; ++i)
        many += "H-3\t1\n";
    const DecaySourceFile tooMany = parseDecaySourceFile(many);
    EXPECT_EQ(tooMany.rows.size(), static_cast<std::size_t>(MaxDecaySourceRows));
    EXPECT_EQ(tooMany.problems, QStringList{"line 1001: more than 1000 nuclides"});
}

} // namespace
} // namespace kav
