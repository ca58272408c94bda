// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a document into the window: the file read plus everything the window adds on top (the
// trailer check, the author settings, handing the riddles to the list and its view). Compare with
// BM_LoadRiddleList, which reads the same kind of document alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "benchdocument.h"
#include "document.h"
#include "exportchoices.h"
#include "mainwindow.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "riddlemodel.h"
#include "sheetpdf.h"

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

// The bench riddles as a CSV file in `dir`, as export writes them.
QString WriteBenchCsv(const QTemporaryDir& dir, std::size_t riddles) {
    const QString path = dir.filePath(QStringLiteral("bench.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(WriteRiddles(*ExchangeFormatNamed(u"csv"), ExportHeader{}, MakeBenchRiddles(riddles)));
    return path;
}

// Times `fill` bringing `riddles` riddles into a fresh window, shown, until its view has laid them out;
// `prepare` readies the window first, untimed.
template <typename Fill, typename Prepare>
void TimeIntoWindow(benchmark::State& state, std::size_t riddles, const Fill& fill, const Prepare& prepare) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<MainWindow>();
        window->show();
        prepare(*window);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        fill(*window);
        // The view lays its rows out on the next turn of the event loop; that is part of filling it.
        QCoreApplication::processEvents();
        if (static_cast<std::size_t>(window->riddleModel()->rowCount()) != riddles) {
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

void BM_OpenDocumentIntoWindow(benchmark::State& state) {
    ensureApplication();
    const auto riddles = static_cast<std::size_t>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.rdz"));
    const std::string& password = kBenchPassword;
    SaveRiddleDocument(path, MakeBenchRiddles(riddles), BenchSettings(riddles), password);

    TimeIntoWindow(
        state, riddles, [&](MainWindow& window) { window.document().open(path, password); },
        [](MainWindow&) {});
}
BENCHMARK(BM_OpenDocumentIntoWindow)->Arg(65534)->Unit(benchmark::kMillisecond);

// Importing the same riddles from a CSV file into the window: reading, checking and making each entry
// as Add would, then handing them to the list and its view. Compare with BM_OpenDocumentIntoWindow.
void BM_ImportIntoWindow(benchmark::State& state) {
    ensureApplication();
    const auto riddles = static_cast<std::size_t>(state.range(0));
    QTemporaryDir dir;
    const QString path = WriteBenchCsv(dir, riddles);
    TimeIntoWindow(
        state, riddles, [&](MainWindow& window) { window.importRiddlesFrom(path); }, [](MainWindow&) {});
}
BENCHMARK(BM_ImportIntoWindow)->Arg(65534)->Unit(benchmark::kMillisecond);

// The riddles of a CSV file read and handed to the window's document as an import, kept in the undo
// history; and the same handed to the list without a history, for the cost of keeping it.
void ImportRiddles(benchmark::State& state, bool history) {
    ensureApplication();
    const auto riddles = static_cast<std::size_t>(state.range(0));
    QTemporaryDir dir;
    const QString path = WriteBenchCsv(dir, riddles);
    TimeIntoWindow(
        state, riddles,
        [&](MainWindow& window) {
            ImportedRiddles read = ReadRiddlesFile(path);
            if (history)
                window.document().importRiddles(std::move(read.entries));
            else
                window.riddleModel()->appendEntries(std::move(read.entries));
        },
        [](MainWindow&) {});
}
void BM_ImportRiddles(benchmark::State& state) { ImportRiddles(state, true); }
void BM_ImportRiddlesWithoutHistory(benchmark::State& state) { ImportRiddles(state, false); }
BENCHMARK(BM_ImportRiddles)->Arg(65534)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportRiddlesWithoutHistory)->Arg(65534)->Unit(benchmark::kMillisecond);

// The answer sheet of the same riddles as a PDF, in memory: finding the faces, laying the pages out and
// writing the file's bytes. Compare with BM_OpenDocumentIntoWindow; BM_AnswerSheetPdfFile adds the
// safe write into a file.
void BM_AnswerSheetPdf(benchmark::State& state) {
    ensureApplication();
    const auto riddles = static_cast<std::size_t>(state.range(0));
    const RiddleList list = MakeBenchRiddles(riddles);
    const SheetContent content{
        QStringLiteral("bench.rdz"), QStringLiteral("Author"), {true, false, true, false, true}, &list};
    std::size_t bytes = 0;
    for (auto _ : state) {
        SheetFonts fonts;
        const std::optional<std::string> pdf = WriteSheetPdf(content, fonts, QPageSize(QPageSize::A4));
        bytes = pdf ? pdf->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(riddles));
}
BENCHMARK(BM_AnswerSheetPdf)->Arg(65534)->Unit(benchmark::kMillisecond);

// The same as Export writes it: the sheet of a document's riddles, then the file written and flushed
// to the disk by the safe writer.
void BM_AnswerSheetPdfFile(benchmark::State& state) {
    ensureApplication();
    const auto riddles = static_cast<std::size_t>(state.range(0));
    Document document;
    document.importRiddles(MakeBenchRiddles(riddles));
    document.setAuthorName(QStringLiteral("Author"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        if (!WriteAnswerSheetFile(document, path, {})) state.SkipWithError("the sheet was not written");
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(riddles));
}
BENCHMARK(BM_AnswerSheetPdfFile)->Arg(65534)->Unit(benchmark::kMillisecond);

}  // namespace
