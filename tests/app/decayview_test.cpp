#include "app/chartpanel.h"
#include "app/decayview.h"
#include "app/mainwindow.h"
#include "chooser/ui/nuclidechooser.h"
#include "controls/chart.h"
#include "controls/datagrid.h"
#include "controls/numberedit.h"
#include "dosefixture.h"
#include "recordingmessageboxes.h"
#include "viewerini.h"
#include "widgetinput.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kav {
namespace {

enum ResultColumn { Nuclide = 1, HalfLife, Activity, Share, Atoms, Mass };

// The real main window showing the Decay tab. Worked by hand: Cs-137 (30.1671 y) feeds Ba-137m
// (2.552 min) in 94.399 % of its decays; after 30 years 1000 Bq are 501.9 Bq, Ba-137m
// 0.94399 x 1000 x l2/(l2 - l1) (exp(-l1 t) - exp(-l2 t)) = 473.8 Bq, 975.7 in all, Cs-137 51.44 %
// of it; after 10 years 794.7 and 750.2. 501.923 Bq of Cs-137 are 501.923 / l1 = 6.894E11 atoms;
// the 794.717 Bq after 10 years are 1.0915E12 atoms of 137.911016 u (the data's atomic mass) at
// 1.66053907E-24 g each, 2.49961E-10 g.
class DecayViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        writeTypicalFile(data.path(), ChemicalElement::Co, "60");
        home.writeIni("Initialized=1\n", data.path());
        start();
    }
    void start()
    {
        form = std::make_unique<MainWindow>(home.makeContext(messages));
        form->show();
        form->completeFirstActivation();
        QApplication::setActiveWindow(form.get());
        form->mainTabs()->setCurrentIndex(4);
        view = form->decayPage();
        result = namedChild<DataGrid>(*view, "resultTable");
        caption = namedChild<QLabel>(*view, "captionLabel");
        ASSERT_TRUE(result && caption);
    }
    void click(const char* name) { QTest::mouseClick(namedChild<QToolButton>(*view, name), Qt::LeftButton); }
    // Types a number into a number field, its old one erased.
    void typeInto(FloatEdit* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        for (qsizetype typed = field->text().size(); typed > 0; --typed)
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    QTemporaryDir data;
    RecordingMessageBoxes messages;
    ViewerHome home;
    std::unique_ptr<MainWindow> form;
    DecayView* view = nullptr;
    DataGrid* result = nullptr;
    QLabel* caption = nullptr;
};

TEST_F(DecayViewTest, AnAddedNuclideDecaysWithItsDaughterAsWorkedByHand)
{
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Choose a radionuclide")));
    EXPECT_EQ(view->chooser()->selection().name(), QStringLiteral("Cs-137"));
    click("addButton");
    ASSERT_EQ(result->rowCount(), 3);
    EXPECT_EQ(result->cells(Nuclide, 1), QStringLiteral("Cs-137"));
    EXPECT_EQ(result->cells(Activity, 1), QStringLiteral("501.9"));
    EXPECT_EQ(result->cells(Share, 1), QStringLiteral("51.44"));
    EXPECT_EQ(result->cells(Nuclide, 2), QStringLiteral("Ba-137m"));
    EXPECT_EQ(result->cells(Activity, 2), QStringLiteral("473.8"));
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Activities after 30 years: total 975.7 Bq")));
    EXPECT_EQ(result->cells(Atoms, 1), QStringLiteral("6.894E11"));

    // Ten years, typed: 794.7 and 750.2.
    typeInto(namedChild<FloatEdit>(*view, "durationField"), QStringLiteral("10"));
    EXPECT_EQ(result->cells(Activity, 1), QStringLiteral("794.7"));
    EXPECT_EQ(result->cells(Activity, 2), QStringLiteral("750.2"));

    // The chart draws each member over the time.
    const Chart& chart = namedChild<ChartPanel>(*view, "decayChart")->chartControl();
    ASSERT_EQ(chart.seriesCount(), 2);
    EXPECT_EQ(chart.seriesAt(0).title, QStringLiteral("Cs-137"));
    EXPECT_NEAR(chart.seriesAt(0).points.back().x(), 3652.5, 1e-9);
    EXPECT_NEAR(chart.seriesAt(0).points.back().y(), 794.7169713, 1e-6);

    // Copy with atoms and mass.
    QTest::mouseClick(namedChild<QCheckBox>(*view, "atomsBox"), Qt::LeftButton);
    click("copyButton");
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Decay of Cs-137 1000 Bq after 10 years"));
    EXPECT_EQ(lines[1], QStringLiteral("Nuclide\tHalf-life\tActivity, Bq\t%\tAtoms\tMass, g"));
    EXPECT_EQ(lines[2], QStringLiteral("Cs-137\t30.167 y\t794.717\t51.44\t1.0915e+12\t2.49961e-10"));
    EXPECT_EQ(result->cells(Mass, 1), QStringLiteral("2.5E-10"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Total\t\t1544.92\t100.00"))) << lines[4].toStdString();
    EXPECT_TRUE(messages.boxes.empty());
}

// One year after 1000 Bq of U-238, its daughter U-234 (245,500 y) has 2.555E-3 Bq, 8.5E-7 of
// the 3001.6 Bq in all, and the chain's far end Hg-206 1.838E-22 Bq, 6E-26 of it: the table lists
// every member above 1E-30 of the total, the smallest too.
TEST_F(DecayViewTest, AMemberAMillionthOfTheTotalAndLessIsListed)
{
    view->chooser()->selection().setName(QStringLiteral("U-238"));
    typeInto(namedChild<FloatEdit>(*view, "durationField"), QStringLiteral("1"));
    click("addButton");
    QStringList names;
    for (int row = 1; row < result->rowCount(); ++row)
        names << result->cells(Nuclide, row);
    const int u234 = static_cast<int>(names.indexOf(QStringLiteral("U-234"))) + 1;
    const int hg206 = static_cast<int>(names.indexOf(QStringLiteral("Hg-206"))) + 1;
    ASSERT_GT(u234, 0) << names.join(u' ').toStdString();
    ASSERT_GT(hg206, 0) << names.join(u' ').toStdString();
    EXPECT_EQ(result->cells(Activity, u234), QStringLiteral("0.002555"));
    EXPECT_EQ(result->cells(Activity, hg206), QStringLiteral("1.838E-22"));
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Activities after 1 year: total 3002 Bq")))
        << caption->text().toStdString();
    EXPECT_FALSE(caption->text().contains(QStringLiteral("left out"))) << caption->text().toStdString();
}

TEST_F(DecayViewTest, DatesAndTheirOrder)
{
    click("addButton");
    pickComboItem(namedChild<QComboBox>(*view, "timeKindBox"), QStringLiteral("from a date to a date"));
    auto* reference = namedChild<QDateTimeEdit>(*view, "referenceEdit");
    auto* target = namedChild<QDateTimeEdit>(*view, "targetEdit");
    reference->setFocus();
    QTest::keyClick(reference, Qt::Key_Home);
    reference->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    target->setDateTime(QDateTime(QDate(2019, 12, 31), QTime(12, 0)));
    EXPECT_EQ(caption->text(), QStringLiteral("The target date comes before the reference date."));
    EXPECT_EQ(view->result().table.rows.size(), 0U);
    // 10 years and 2.5 days of leap years: 3652.5 days, as "10 years" above.
    target->setDateTime(QDateTime(QDate(2029, 12, 31), QTime(12, 0)));
    EXPECT_EQ(result->cells(Activity, 1), QStringLiteral("794.7"));
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Activities from 2020-01-01 00:00 to 2029-12-31 12:00")));

    // A whole date and time typed over the field, then the year alone on its own part.
    reference->setFocus();
    QTest::keyClick(reference, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(reference, QStringLiteral("2020-03-01 06:30"));
    EXPECT_EQ(reference->dateTime(), QDateTime(QDate(2020, 3, 1), QTime(6, 30)));
    QTest::keyClick(reference, Qt::Key_Home);
    QTest::keyClicks(reference, QStringLiteral("2019"));
    EXPECT_EQ(reference->dateTime(), QDateTime(QDate(2019, 3, 1), QTime(6, 30)));
    // The 29th of February of a year without one becomes the 28th.
    reference->setDateTime(QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    QTest::keyClick(reference, Qt::Key_Home);
    QTest::keyClicks(reference, QStringLiteral("2023"));
    EXPECT_EQ(reference->date(), QDate(2023, 2, 28));

    // After a duration the greyed target shows where it ends.
    pickComboItem(namedChild<QComboBox>(*view, "timeKindBox"), QStringLiteral("after a time"));
    reference->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    typeInto(namedChild<FloatEdit>(*view, "durationField"), QStringLiteral("2"));
    pickComboItem(namedChild<QComboBox>(*view, "durationUnitBox"), QStringLiteral("days"));
    EXPECT_EQ(target->dateTime(), QDateTime(QDate(2020, 1, 3), QTime(0, 0)));
}

TEST_F(DecayViewTest, TheUnitBoxConvertsTheSourceAndADurationBeyondIsSaid)
{
    click("addButton");
    // 1000 Bq are 1 kBq: the source, the activity to add and the results follow, the decay does not.
    pickComboItem(namedChild<QComboBox>(*view, "unitBox"), QStringLiteral("kBq"));
    ASSERT_EQ(view->page().page().rows.size(), 1U);
    EXPECT_DOUBLE_EQ(view->page().page().rows[0].activity, 1);
    EXPECT_DOUBLE_EQ(namedChild<FloatEdit>(*view, "activityField")->value(), 1);
    EXPECT_EQ(namedChild<DataGrid>(*view, "sourceTable")->cells(3, 1), QStringLiteral("1"));
    EXPECT_EQ(result->cells(Activity, 1), QStringLiteral("0.5019"));
    EXPECT_EQ(result->cells(Atoms, 1), QStringLiteral("6.894E11"));
    pickComboItem(namedChild<QComboBox>(*view, "unitBox"), QStringLiteral("mBq"));
    EXPECT_EQ(view->page().page().rows[0].activity, 1e6);
    EXPECT_EQ(result->cells(Activity, 1), QStringLiteral("5.019E5"));

    // A time beyond 1E12 years is refused with the reason, never cut to the limit.
    auto* duration = namedChild<FloatEdit>(*view, "durationField");
    typeInto(duration, QStringLiteral("2E12"));
    EXPECT_DOUBLE_EQ(duration->value(), 2e12);
    EXPECT_EQ(caption->text(), QStringLiteral("The time must lie between 0 and 1E12 years."));
    EXPECT_TRUE(view->result().table.rows.empty());
    // As many seconds are well within it (63,000 years, when nothing is left of the Cs-137).
    pickComboItem(namedChild<QComboBox>(*view, "durationUnitBox"), QStringLiteral("seconds"));
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Activities after 2E12 seconds: total 0 mBq")))
        << caption->text().toStdString();
    typeInto(duration, QStringLiteral("1,0E1"));
    pickComboItem(namedChild<QComboBox>(*view, "durationUnitBox"), QStringLiteral("years"));
    EXPECT_EQ(result->cells(Activity, 1), QStringLiteral("7.947E5"));
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(DecayViewTest, TheSourceIsEditedRemovedAndKeptForTheNextRun)
{
    click("addButton");
    view->chooser()->selection().setName(QStringLiteral("Co-60"));
    // Enter in the activity field adds, as the button does.
    typeInto(namedChild<FloatEdit>(*view, "activityField"), QStringLiteral("50"));
    QTest::keyClick(namedChild<FloatEdit>(*view, "activityField"), Qt::Key_Return);
    ASSERT_EQ(view->page().page().rows.size(), 2U);
    EXPECT_EQ(view->page().page().rows[1], (DecaySourceRow{QStringLiteral("Co-60"), 50}));
    pickComboItem(namedChild<QComboBox>(*view, "unitBox"), QStringLiteral("kBq"));
    EXPECT_EQ(result->cells(Activity, 0), QStringLiteral("Activity, kBq"));
    form->close();
    form.reset();
    start();
    ASSERT_EQ(view->page().page().rows.size(), 2U);
    EXPECT_EQ(view->page().page().unit, ActivityUnit::kBq);
    auto* source = namedChild<DataGrid>(*view, "sourceTable");
    source->setFocus();
    QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, source->cellRect(2, 1).center());
    QTest::keyClick(source, Qt::Key_Delete);
    ASSERT_EQ(view->page().page().rows.size(), 1U);
    EXPECT_EQ(view->page().page().rows[0].nuclide, QStringLiteral("Co-60"));
    click("clearButton");
    EXPECT_TRUE(view->page().page().rows.empty());
    EXPECT_TRUE(messages.boxes.empty());
}

// The chart lists the strongest members first, so that a legend without room for all names them;
// each keeps the colour of its place in the chain.
TEST_F(DecayViewTest, TheChartListsTheStrongestMembersFirst)
{
    view->chooser()->selection().setName(QStringLiteral("Co-60"));
    typeInto(namedChild<FloatEdit>(*view, "activityField"), QStringLiteral("50"));
    click("addButton");
    view->chooser()->selection().setName(QStringLiteral("Cs-137"));
    typeInto(namedChild<FloatEdit>(*view, "activityField"), QStringLiteral("1000"));
    click("addButton");
    const Chart& chart = namedChild<ChartPanel>(*view, "decayChart")->chartControl();
    ASSERT_EQ(chart.seriesCount(), 3);
    EXPECT_EQ(chart.seriesAt(0).title, QStringLiteral("Cs-137"));
    EXPECT_EQ(chart.seriesAt(1).title, QStringLiteral("Ba-137m"));
    EXPECT_EQ(chart.seriesAt(2).title, QStringLiteral("Co-60"));
    EXPECT_EQ(chart.seriesAt(2).color, QColor(0xD0, 0x00, 0x00)); // the chain's first
}

// Each change of the source is undone and redone whole: an addition, a unit with its conversion,
// an activity typed key by key, a clearing.
TEST_F(DecayViewTest, UndoAndRedoTakeBackEachChangeOfTheSource)
{
    auto* source = namedChild<DataGrid>(*view, "sourceTable");
    auto* undo = namedChild<QToolButton>(*view, "undoButton");
    ASSERT_TRUE(undo);
    EXPECT_FALSE(undo->isEnabled());
    click("addButton");
    view->chooser()->selection().setName(QStringLiteral("Co-60"));
    typeInto(namedChild<FloatEdit>(*view, "activityField"), QStringLiteral("50"));
    click("addButton");
    pickComboItem(namedChild<QComboBox>(*view, "unitBox"), QStringLiteral("kBq"));
    ASSERT_EQ(view->page().page().rows[1].activity, 0.05);
    // An activity typed in its cell, key by key.
    QApplication::setActiveWindow(form.get());
    source->setFocus();
    QTest::mouseClick(source->viewport(), Qt::LeftButton, {}, source->cellRect(3, 1).center());
    if (!source->editorVisible())
        QTest::keyClick(source, Qt::Key_Return);
    ASSERT_TRUE(source->editorVisible());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_End);
    for (qsizetype typed = editor->text().size(); typed > 0; --typed)
        QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, QStringLiteral("2.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(view->page().page().rows[0].activity, 2.5);

    source->setFocus();
    QTest::keyClick(source, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->page().page().rows[0].activity, 1); // 1000 Bq in kBq
    QTest::keyClick(source, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->page().page().unit, ActivityUnit::Bq);
    EXPECT_EQ(namedChild<QComboBox>(*view, "unitBox")->currentText(), QStringLiteral("Bq"));
    EXPECT_EQ(view->page().page().rows, (std::vector<DecaySourceRow>{{"Cs-137", 1000}, {"Co-60", 50}}));
    EXPECT_EQ(result->cells(Activity, 0), QStringLiteral("Activity, Bq"));
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(view->page().page().rows, (std::vector<DecaySourceRow>{{"Cs-137", 1000}}));
    QTest::keyClick(source, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(view->page().page().rows.size(), 2U);
    click("clearButton");
    EXPECT_TRUE(view->page().page().rows.empty());
    QTest::keyClick(source, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->page().page().rows.size(), 2U);
    EXPECT_TRUE(messages.boxes.empty());
}

// Every number of the table in the user's separator: the shares as the activities.
TEST_F(DecayViewTest, TheTableShowsItsNumbersInTheLocalesSeparator)
{
    QLocale::setDefault(QLocale(QStringLiteral("uk_UA")));
    click("addButton");
    EXPECT_EQ(result->cells(Activity, 1), QStringLiteral("501,9"));
    EXPECT_EQ(result->cells(Share, 1), QStringLiteral("51,44"));
    QLocale::setDefault(QLocale::c());
}

// The page comes back as it was left: its time set by dates, the dates, atoms and mass shown.
TEST_F(DecayViewTest, ThePageKeepsItsTimeAndItsChoices)
{
    click("addButton");
    pickComboItem(namedChild<QComboBox>(*view, "timeKindBox"), QStringLiteral("from a date to a date"));
    auto* reference = namedChild<QDateTimeEdit>(*view, "referenceEdit");
    reference->setFocus();
    QTest::keyClick(reference, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(reference, QStringLiteral("2020-01-01 00:00"));
    auto* target = namedChild<QDateTimeEdit>(*view, "targetEdit");
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(target, QStringLiteral("2029-12-31 12:00"));
    auto* atoms = namedChild<QCheckBox>(*view, "atomsBox");
    QTest::mouseClick(atoms, Qt::LeftButton, {}, QPoint(8, atoms->height() / 2));
    ASSERT_TRUE(atoms->isChecked());
    form->close();
    form.reset();

    start();
    EXPECT_EQ(namedChild<QComboBox>(*view, "timeKindBox")->currentText(), QStringLiteral("from a date to a date"));
    EXPECT_EQ(namedChild<QDateTimeEdit>(*view, "referenceEdit")->dateTime(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    EXPECT_EQ(namedChild<QDateTimeEdit>(*view, "targetEdit")->dateTime(), QDateTime(QDate(2029, 12, 31), QTime(12, 0)));
    EXPECT_TRUE(namedChild<QCheckBox>(*view, "atomsBox")->isChecked());
    EXPECT_FALSE(namedChild<QCheckBox>(*view, "beyondBox")->isChecked());
    EXPECT_EQ(result->cells(Activity, 1), QStringLiteral("794.7"));
    EXPECT_EQ(result->cells(Mass, 1), QStringLiteral("2.5E-10"));
    EXPECT_TRUE(messages.boxes.empty());
}

// A kept page read in part shows what could be read, names every line passed over, and is not
// written again until the user changes the page; then the file goes aside, whole.
TEST_F(DecayViewTest, AKeptSourceReadInPartIsSaidAndKeptAside)
{
    const QString kept = home.context().settings().decaySourceFileName();
    form.reset();
    const QByteArray damaged = "unit\tBqq\nCs-137\t1000\nXx-999\t5\nCs-137 abc\n";
    writeBytes(kept, damaged);
    start();
    ASSERT_EQ(messages.boxes.size(), 1U);
    EXPECT_EQ(messages.boxes[0].kind, MessageKind::Warning);
    const QString said = messages.boxes[0].text;
    EXPECT_TRUE(said.contains(kept)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("line 1: the unit \"Bqq\" is not one of mBq, Bq, kBq, MBq and GBq\n"
                                             "line 3: \"Xx-999\" is neither a nuclide's name nor a setting\n"
                                             "line 4: not a name and a value with a tab between them")))
        << said.toStdString();
    ASSERT_EQ(view->page().page().rows.size(), 1U);
    EXPECT_EQ(view->page().page().unit, ActivityUnit::Bq);
    form->close();
    form.reset();
    EXPECT_EQ(readBytes(kept), damaged);
    EXPECT_FALSE(QFile::exists(kept + QStringLiteral(".unreadable")));

    start();
    click("addButton");
    form->close();
    form.reset();
    EXPECT_EQ(readBytes(kept + QStringLiteral(".unreadable")), damaged);
    const DecaySourceFile now = parseDecaySourceFile(readBytes(kept));
    EXPECT_TRUE(now.problems.isEmpty());
    EXPECT_EQ(now.rows.size(), 2U);

    // Random bytes give an empty source, said, and the file stays.
    QByteArray random;
    for (int i = 0; i < 300; ++i)
        random += static_cast<char>((i * 167 + 13) & 0xFF);
    writeBytes(kept, random);
    start();
    EXPECT_TRUE(messages.boxes.back().text.contains(kept + QStringLiteral(" is left as it is")))
        << messages.boxes.back().text.toStdString();
    EXPECT_TRUE(view->page().page().rows.empty());
    form->close();
    form.reset();
    EXPECT_EQ(readBytes(kept), random);
}

} // namespace
} // namespace kav
