#include "data/decay/decaypagemodel.h"

#include "indexfixture.h"
#include "nuclides/nuclideindex.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

class DecayPageModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        loadShippedIndex(index);
        page = std::make_unique<DecayPageModel>(index);
        watching = page->changed.connect([this](const DecayPageChange& change) { told.push_back(change.unitFactor); });
    }
    std::vector<DecaySourceRow> rows() const { return page->rows(); }

    NuclideIndex index;
    std::unique_ptr<DecayPageModel> page;
    Notice<const DecayPageChange&>::Connection watching;
    // The unit factor of every change told.
    std::vector<double> told;
};

TEST_F(DecayPageModelTest, EditsKeepTheSourceValidAndSayWhyOneIsRefused)
{
    QString reason;
    ASSERT_TRUE(page->add(QStringLiteral("Cs-137"), 1000, reason));
    struct Refused {
        const char* nuclide;
        double activity;
        const char* reason;
    };
    for (const Refused& refused :
         {Refused{"Ba-137", 5, "Ba-137 is not a radioactive nuclide: it has no half-life to decay with."},
          Refused{"", 5, "The nuclide chosen is not a radioactive nuclide: it has no half-life to decay with."},
          Refused{"Co-60", 0, "The activity must be a positive number."},
          Refused{"Co-60", -1, "The activity must be a positive number."}}) {
        ASSERT_FALSE(page->add(QString::fromUtf8(refused.nuclide), refused.activity, reason)) << refused.nuclide;
        EXPECT_EQ(reason, QString::fromUtf8(refused.reason));
    }
    ASSERT_FALSE(page->setActivity(0, QStringLiteral("1e"), false, reason));
    EXPECT_EQ(reason, QStringLiteral("The activity of Cs-137 must be a positive number; it stays 1000 until then."));
    EXPECT_EQ(rows(), (std::vector<DecaySourceRow>{{"Cs-137", 1000}}));
    EXPECT_EQ(told.size(), 1U); // the add alone

    // The keys typed into one cell make one change: "2", "25", "250" go back to 1000 at once.
    ASSERT_TRUE(page->setActivity(0, QStringLiteral("2"), false, reason));
    ASSERT_TRUE(page->setActivity(0, QStringLiteral("25"), true, reason));
    ASSERT_TRUE(page->setActivity(0, QStringLiteral("2,5E2"), true, reason));
    EXPECT_EQ(rows()[0].activity, 250);
    page->undo();
    EXPECT_EQ(rows()[0].activity, 1000);
    page->redo();
    EXPECT_EQ(rows()[0].activity, 250);
    // Keys that go on after an undo start a change of their own: it alone is taken back.
    page->undo();
    ASSERT_TRUE(page->setActivity(0, QStringLiteral("7"), true, reason));
    page->undo();
    EXPECT_EQ(rows()[0].activity, 1000);
}

TEST_F(DecayPageModelTest, AnotherUnitConvertsTheSourceAndUndoConvertsItBack)
{
    QString reason;
    ASSERT_TRUE(page->add(QStringLiteral("Co-60"), 2500, reason));
    told.clear();
    page->setUnit(ActivityUnit::kBq);
    EXPECT_EQ(rows()[0].activity, 2.5);
    page->setUnit(ActivityUnit::kBq); // no change, nothing told
    page->setUnit(ActivityUnit::mBq);
    EXPECT_EQ(rows()[0].activity, 2.5e6);
    EXPECT_EQ(told, (std::vector<double>{1e-3, 1e6}));
    page->undo();
    EXPECT_EQ(page->unit(), ActivityUnit::kBq);
    page->undo();
    EXPECT_EQ(page->unit(), ActivityUnit::Bq);
    EXPECT_EQ(rows()[0].activity, 2500);
    EXPECT_EQ(told.back(), 1e3); // from kBq back into Bq
    page->undo(); // the add
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(page->canUndo());
    EXPECT_TRUE(page->canRedo());
    // A restored page cannot be undone into the one before.
    page->restore(DecaySourceFile{});
    EXPECT_FALSE(page->canRedo());
}

TEST_F(DecayPageModelTest, TheTimeInDaysAndTheDateADurationEndsOn)
{
    DecaySourceFile kept;
    // 30 years of 365.25 days after 2026-03-01 00:00 end on 2056-02-29 12:00.
    kept.time = {false, 30, DecayTimeInYears, QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                 QDateTime(QDate(2020, 1, 1), QTime(0, 0))};
    page->restore(kept);
    QString reason;
    EXPECT_EQ(page->days(reason), 10957.5);
    EXPECT_EQ(page->time().target, QDateTime(QDate(2056, 2, 29), QTime(12, 0)));
    EXPECT_EQ(page->timeText(), QStringLiteral("after 30 years"));

    DecayTimeChoice dates = page->time();
    dates.betweenDates = true;
    dates.target = QDateTime(QDate(2026, 3, 2), QTime(6, 0));
    page->setTime(dates);
    EXPECT_EQ(page->days(reason), 1.25);
    EXPECT_EQ(page->timeText(), QStringLiteral("from 2026-03-01 00:00 to 2026-03-02 06:00"));
    dates.target = QDateTime(QDate(2026, 2, 28), QTime(0, 0));
    page->setTime(dates);
    EXPECT_FALSE(page->days(reason));
    EXPECT_EQ(reason, QStringLiteral("The target date comes before the reference date."));

    page->setTime({false, 2e12, DecayTimeInYears, dates.reference, dates.target});
    EXPECT_FALSE(page->days(reason));
    EXPECT_EQ(reason, QStringLiteral("The time must lie between 0 and 1E12 years."));
    page->setTime({false, 1, 1, dates.reference, dates.target});
    EXPECT_EQ(page->timeText(), QStringLiteral("after 1 minute"));
}

// Worked by hand: 1000 Bq of Cs-137 (30.1671 y) after 30 years are 501.9 Bq, its Ba-137m 473.8 Bq.
TEST_F(DecayPageModelTest, TheResultIsTheTableTheCopyAndTheChartOfOneCalculation)
{
    EXPECT_EQ(decayPageResult(*page, index).problem,
              QStringLiteral("Choose a radionuclide above, type its activity and click Add."));
    QString reason;
    ASSERT_TRUE(page->add(QStringLiteral("Cs-137"), 1000, reason));
    page->setChartBeyond(true);
    const DecayPageResult result = decayPageResult(*page, index);
    ASSERT_TRUE(result.problem.isEmpty());
    EXPECT_EQ(result.caption, QStringLiteral("Activities after 30 years: total 975.7 Bq"));
    ASSERT_EQ(result.cells.size(), 2U);
    EXPECT_EQ(result.cells[0][0], QStringLiteral("Cs-137"));
    EXPECT_EQ(result.cells[0][2], QStringLiteral("501.9"));
    EXPECT_EQ(result.cells[1][0], QStringLiteral("Ba-137m"));
    EXPECT_EQ(result.cells[1][2], QStringLiteral("473.8"));
    EXPECT_TRUE(result.clipboardText.startsWith(
        QStringLiteral("Decay of Cs-137 1000 Bq after 30 years\r\nNuclide\tHalf-life\tActivity, Bq\t%\r\n")));
    ASSERT_EQ(result.curves.size(), 2U);
    // Ten times the time: the last point at 109,575 days, Cs-137 then 1000 x 2^(-300/30.1671).
    EXPECT_EQ(result.curves[0].title, QStringLiteral("Cs-137"));
    EXPECT_NEAR(result.curves[0].points.back().x(), 109575, 1e-6);
    EXPECT_NEAR(result.curves[0].points.back().y(), 1000 * std::exp2(-300 / 30.1671), 0.01);
    EXPECT_EQ(result.chartTitle, QStringLiteral("Decay after 30 years"));
}

} // namespace
} // namespace kav
