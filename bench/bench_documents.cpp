// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a document into the window: the file read plus everything the window adds on top (the
// trailer check, the author settings, handing the riddles to the list and its view). Compare with
// BM_LoadRiddleList, which reads the same kind of document alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "benchdocument.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "riddlemodel.h"
#include "ufungsi.h"
#include "uutama.h"

namespace {

// The window needs an application object; the benchmark program has none of its own.
void ensureApplication() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "halvix_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

void BM_OpenDocumentIntoWindow(benchmark::State& state) {
    ensureApplication();
    const auto riddles = static_cast<std::size_t>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.rdz"));
    const std::string& password = kBenchPassword;
    SaveRiddleDocument(path, MakeBenchRiddles(riddles), BenchSettings(riddles), password);

    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Tfutama>();
        window->show();
        window->document().sPass = password;
        QCoreApplication::processEvents();
        state.ResumeTiming();

        OpenDocument(*window, path);
        // The view lays its rows out on the next turn of the event loop; that is part of the open.
        QCoreApplication::processEvents();
        if (static_cast<std::size_t>(window->lvModel()->rowCount()) != riddles) {
            state.SkipWithError("the list does not hold every riddle");
            break;
        }

        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(riddles));
}
BENCHMARK(BM_OpenDocumentIntoWindow)->Arg(65534)->Unit(benchmark::kMillisecond);

// Importing the same riddles from a CSV file into the window: reading, checking and making each entry
// as Add would, then handing them to the list and its view. Compare with BM_OpenDocumentIntoWindow.
void BM_ImportIntoWindow(benchmark::State& state) {
    ensureApplication();
    const auto riddles = static_cast<std::size_t>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(WriteRiddles(ExchangeFormat::Csv, ExportHeader{}, MakeBenchRiddles(riddles)));
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Tfutama>();
        window->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        window->importRiddlesFrom(path);
        QCoreApplication::processEvents();
        if (static_cast<std::size_t>(window->lvModel()->rowCount()) != riddles) {
            state.SkipWithError("the list does not hold every riddle");
            break;
        }

        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(riddles));
}
BENCHMARK(BM_ImportIntoWindow)->Arg(65534)->Unit(benchmark::kMillisecond);

}  // namespace
