// Starting the viewer on the sample data until its window is shown, against a bare window of the
// same shape (the main window's size, five pages of tabs, one of them holding two, a status bar)
// built and shown the same way; and the viewer after every page was shown once. The counter
// "heap MB" is the memory each holds then, above what the program held before.
#include "app/mainwindow.h"
#include "data/applicationcontext.h"
#include "sampleviewer.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <memory>

namespace {

double heapMegabytesSince(std::size_t before)
{
    return static_cast<double>(mallinfo2().uordblks - before) / 1e6;
}

std::unique_ptr<QMainWindow> bareWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->resize(1008, 729);
    auto* pages = new QTabWidget(window.get());
    auto* dosePages = new QTabWidget;
    dosePages->addTab(new QWidget, QStringLiteral("Radionuclides"));
    dosePages->addTab(new QWidget, QStringLiteral("Materials"));
    pages->addTab(dosePages, QStringLiteral("Dose per Intake"));
    for (const char* title : {"Bioassay", "Intake Assessment", "Radon", "Decay"})
        pages->addTab(new QWidget, QString::fromLatin1(title));
    window->setCentralWidget(pages);
    window->statusBar()->showMessage(QStringLiteral("Data"));
    return window;
}

void BM_ShowABareWindowBaseline(benchmark::State& state)
{
    double heap = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        std::unique_ptr<QMainWindow> window = bareWindow();
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        heap = heapMegabytesSince(before);
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap MB"] = heap;
}
BENCHMARK(BM_ShowABareWindowBaseline)->Unit(benchmark::kMillisecond);

// The viewer started and shown; with everyPage, each page then shown once.
void startViewer(benchmark::State& state, bool everyPage)
{
    SampleViewer viewer;
    double heap = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto context = std::make_unique<kav::ApplicationContext>(viewer.executable(), viewer.messages);
        auto form = std::make_unique<kav::MainWindow>(*context);
        form->show();
        QApplication::processEvents();
        if (everyPage) {
            for (int page = 0; page < form->mainTabs()->count(); ++page) {
                form->mainTabs()->setCurrentIndex(page);
                QApplication::processEvents();
            }
            form->mainTabs()->setCurrentIndex(0);
            form->dosePerIntakeTabs()->setCurrentIndex(1);
            QApplication::processEvents();
        }
        state.PauseTiming();
        if (form->startupFailed())
            std::abort();
        heap = heapMegabytesSince(before);
        form.reset();
        context.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap MB"] = heap;
}

void BM_StartAndShowTheViewer(benchmark::State& state)
{
    startViewer(state, false);
}
BENCHMARK(BM_StartAndShowTheViewer)->Unit(benchmark::kMillisecond);

void BM_StartAndShowEveryPage(benchmark::State& state)
{
    startViewer(state, true);
}
BENCHMARK(BM_StartAndShowEveryPage)->Unit(benchmark::kMillisecond);

} // namespace
