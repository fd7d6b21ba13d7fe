#pragma once

// A viewer's folder for the benchmarks that start the main window: the sample data in "QVData"
// beside the program, and the settings that name it, so that the window starts without asking.
#include "base/messageboxes.h"
#include "base/savefile.h"
#include "nuclides/nuclideindex.h"
#include "qvdgen/samplegenerator.h"

#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

struct SampleViewer {
    QTemporaryDir dir;
    kav::StderrMessageBoxes messages;
    // The sample nuclides' names, in the order the generator gives them.
    QStringList nuclides;

    SampleViewer()
    {
        kav::NuclideIndex index;
        if (index.loadFromFile(QStringLiteral(KAV_INDEX_FILE)).failed())
            std::abort();
        std::vector<const kav::Nuclide*> sample;
        for (const QString& name : kav::sampleNuclides()) {
            sample.push_back(index.findNuclide(name));
            nuclides << name;
        }
        const QString data = dir.filePath(QStringLiteral("QVData"));
        if (!kav::writeSampleFolder(data, index, sample, kav::SampleSize::Sample).error.isEmpty()
            || !kav::saveFileAtomically(dir.filePath(QStringLiteral("kav-data-viewer.ini")),
                                        "[General]\nInitialized=1\n[Directories]\nQVD=" + data.toUtf8() + "\n"))
            std::abort();
    }
    // The program's path: its settings and kept files are found beside it.
    QString executable() const { return dir.filePath(QStringLiteral("kav-data-viewer")); }
};
