#include "data/assessment/assessmentpagemodel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kav {
namespace {

using Kind = AssessmentPageChange::Kind;

class AssessmentPageModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        watching = page.changed.connect([this](const AssessmentPageChange& change) { told.push_back(change.kind); });
    }
    const Measurement& at(int row) const { return page.rows()[static_cast<std::size_t>(row)].measurement; }

    AssessmentPageModel page;
    Notice<const AssessmentPageChange&>::Connection watching;
    std::vector<Kind> told;
};

TEST_F(AssessmentPageModelTest, ANewRowStartsAsTheOneBeforeItAndTheTableHasALimit)
{
    QString reason;
    ASSERT_TRUE(page.add(Compartment::DailyUrine, reason));
    EXPECT_EQ(at(0).compartment, Compartment::DailyUrine);
    EXPECT_EQ(at(0).scatteringFactor, 1.8);
    EXPECT_TRUE(std::isnan(at(0).days));
    EXPECT_TRUE(std::isnan(at(0).value));
    page.setCompartment(0, Compartment::DailyFaeces, false);
    // The second row takes the first one's compartment, not the one given for a first row.
    ASSERT_TRUE(page.add(Compartment::Lungs, reason));
    EXPECT_EQ(at(1).compartment, Compartment::DailyFaeces);
    EXPECT_EQ(at(1).scatteringFactor, 3.0);
    EXPECT_EQ(told, (std::vector<Kind>{Kind::RowAppended, Kind::CellTyped, Kind::RowAppended}));

    page.restore({}, std::vector<DatedMeasurement>(MaxMeasurementRows));
    EXPECT_FALSE(page.add(Compartment::Lungs, reason));
    EXPECT_EQ(reason, QStringLiteral("The table holds at most 10000 measurements."));
    EXPECT_EQ(page.rows().size(), static_cast<std::size_t>(MaxMeasurementRows));
}

TEST_F(AssessmentPageModelTest, TypedCellsAreReadInTheUnitShownAndTheirKeysUndoneAtOnce)
{
    QString reason;
    ASSERT_TRUE(page.add(Compartment::DailyUrine, reason));
    // The SF left at the compartment's usual one follows it; one typed stays.
    page.setCompartment(0, Compartment::WholeBody, false);
    EXPECT_EQ(at(0).scatteringFactor, 1.2);
    page.setScatteringFactor(0, u"2,5", false);
    page.setCompartment(0, Compartment::DailyFaeces, false);
    EXPECT_EQ(at(0).scatteringFactor, 2.5);

    // "<3" in kBq, typed key by key: 3000 Bq below the limit, one change.
    page.setValue(0, u"<", 1000, false);
    EXPECT_TRUE(std::isnan(at(0).value));
    page.setValue(0, u"<3", 1000, true);
    EXPECT_TRUE(at(0).belowLimit);
    EXPECT_EQ(at(0).value, 3000);
    page.setTime(0, u"2026-03-05", false);
    EXPECT_EQ(page.rows()[0].date, QDate(2026, 3, 5));
    page.setTime(0, u"soon", false);
    EXPECT_TRUE(std::isnan(at(0).days));

    page.undo();
    EXPECT_EQ(page.rows()[0].date, QDate(2026, 3, 5));
    page.undo(); // the date
    page.undo(); // the value's keys at once
    EXPECT_TRUE(std::isnan(at(0).value));
    EXPECT_FALSE(at(0).belowLimit);
    page.redo();
    EXPECT_EQ(at(0).value, 3000);
}

TEST_F(AssessmentPageModelTest, APasteTakesItsRowsInTheUnitShownAndItsIntakeDateAsOneChange)
{
    const IntakeDate before{QDate(2026, 1, 1), QDate()};
    page.restore(before, {});
    const MeasurementFile pasted = readMeasurementFile("intake,2026-03-01\nurine,2026-03-05,2.5\nlungs,10,<4\n");
    ASSERT_TRUE(pasted.ok());
    QString reason;
    ASSERT_TRUE(page.paste(pasted, 1000, reason));
    ASSERT_EQ(page.rows().size(), 2U);
    EXPECT_EQ(at(0).value, 2500);
    EXPECT_EQ(at(1).value, 4000);
    EXPECT_TRUE(at(1).belowLimit);
    EXPECT_EQ(page.intakeDate().date, QDate(2026, 3, 1));
    page.undo();
    EXPECT_TRUE(page.rows().empty());
    EXPECT_EQ(page.intakeDate().date, QDate(2026, 1, 1));
    EXPECT_FALSE(page.canUndo()); // the kept measurements are not a change

    page.restore({}, std::vector<DatedMeasurement>(MaxMeasurementRows - 1));
    told.clear();
    EXPECT_FALSE(page.paste(pasted, 1, reason));
    EXPECT_EQ(reason, QStringLiteral("The table holds at most 10000 measurements."));
    EXPECT_EQ(page.rows().size(), static_cast<std::size_t>(MaxMeasurementRows - 1));
    EXPECT_TRUE(told.empty());
}

} // namespace
} // namespace kav
