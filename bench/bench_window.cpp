// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle list at its largest, through the real window under the offscreen platform: deleting
// every riddle at once (and taking that back, and doing it again), adding one more to a long list, and
// one key typed into Find. Each figure includes the view catching up with the change (the events that
// follow it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QUndoStack>
#include <map>
#include <memory>
#include <numeric>

#include "desktop.h"
#include "document.h"
#include "mainwindow.h"
#include "riddledocument.h"
#include "riddlemodel.h"

namespace {

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "halvix_bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// Answers Yes to the Delete question; the benchmarks show nothing else.
class YesDesktop final : public Desktop {
public:
    BoxAnswer messageBox(QWidget*, const QString&, const QString&, BoxIcon, BoxButtons) override {
        return BoxAnswer::Yes;
    }
    std::optional<QString> openFileName(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFileName(QWidget*, const QString&, const QString&, QString*) override {
        return std::nullopt;
    }
    QString passwordBox(QWidget*, const QString&, const QString&) override { return QString(); }
    std::unique_ptr<ProgressReport> progress(QWidget*, const QString&, const QString&) override {
        struct GoOn final : ProgressReport {
            bool advance(qint64, qint64) override { return true; }
        };
        return std::make_unique<GoOn>();
    }
    bool printDialog(QWidget*, QPrinter&) override { return false; }
    void printPreview(QWidget*, QPrinter&, const std::function<void(QPrinter&)>&) override {}
    bool launchDetached(const QString&) override { return false; }
    void quitApplication() override {}
    bool openUrl(const QUrl&) override { return false; }
    void showErrorReport(const QString&) override {}
};

const RiddleList& Riddles(int count) {
    static std::map<int, RiddleList> made;
    RiddleList& list = made[count];
    if (list.empty()) {
        for (int i = 0; i < count; ++i) {
            list.push_back(std::get<RiddleEntry>(MakeRiddleEntry(
                QStringLiteral("Riddle%1").arg(i), QStringLiteral("clue number %1\nsecond line").arg(i))));
        }
    }
    return list;
}

struct BenchWindow {
    YesDesktop yes;
    std::unique_ptr<MainWindow> window;

    BenchWindow() {
        EnsureApplication();
        setDesktop(&yes);
        window = std::make_unique<MainWindow>();
        window->move(0, 0);
        window->chooseNewRiddle();
        window->show();
        QCoreApplication::processEvents();
    }
    ~BenchWindow() {
        window.reset();
        setDesktop(nullptr);
    }

    void fill(int count) {
        RiddleList copy = Riddles(count);
        // The riddles and the history of earlier rounds go: the history would hold their riddles.
        window->document().undoStack()->clear();
        RiddleListModel* list = window->riddleModel();
        std::vector<int> all(static_cast<std::size_t>(list->rowCount()));
        std::iota(all.begin(), all.end(), 0);
        list->removeRowsAt(std::move(all));
        window->document().importRiddles(std::move(copy));
        QCoreApplication::processEvents();
    }
};

// The round of the delete benchmarks: a full list with every row selected, `before` run on it untimed,
// then `timed`; afterwards the list must hold `expected` rows.
template <typename Before, typename Timed>
void TimeOnAFullList(benchmark::State& state, const Before& before, const Timed& timed, int expected) {
    const int count = static_cast<int>(state.range(0));
    BenchWindow bench;
    MainWindow& w = *bench.window;
    for (auto _ : state) {
        state.PauseTiming();
        bench.fill(count);
        w.findChild<QTableView*>(QStringLiteral("riddleTable"))->selectAll();
        before(w);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        timed(w);
        QCoreApplication::processEvents();
    }
    if (w.riddleModel()->rowCount() != (expected < 0 ? count : expected))
        state.SkipWithError("the list does not hold what it should");
    state.counters["riddles"] = count;
}

void BM_DeleteAllSelected(benchmark::State& state) {
    TimeOnAFullList(
        state, [](MainWindow&) {}, [](MainWindow& w) { w.deleteRiddles(); }, 0);
}

void BM_AddRiddle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchWindow bench;
    MainWindow& w = *bench.window;
    bench.fill(count);
    for (auto _ : state) {
        state.PauseTiming();
        w.findChild<QLineEdit*>(QStringLiteral("riddleEdit"))->setText(QStringLiteral("Another"));
        w.findChild<QPlainTextEdit*>(QStringLiteral("clueEdit"))
            ->setPlainText(QStringLiteral("one more clue"));
        QCoreApplication::processEvents();
        state.ResumeTiming();

        w.addRiddle();
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (w.riddleModel()->rowCount() != count + 1) {
            state.SkipWithError("the riddle was not added");
            break;
        }
        w.document().undoStack()->undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["riddles"] = count;
}

// Undo of deleting every riddle: they come back where they were. Compare with BM_DeleteAllSelected.
void BM_UndoDeleteAll(benchmark::State& state) {
    TimeOnAFullList(
        state, [](MainWindow& w) { w.deleteRiddles(); }, [](MainWindow& w) { w.undo(); }, -1);
}

// Redo of that delete. Compare with BM_DeleteAllSelected.
void BM_RedoDeleteAll(benchmark::State& state) {
    TimeOnAFullList(
        state,
        [](MainWindow& w) {
            w.deleteRiddles();
            w.undo();
        },
        [](MainWindow& w) { w.redo(); }, 0);
}

// One key typed into Find over the whole list: the list looked through and the table showing what was
// found. Compare with BM_OpenDocumentIntoWindow (the goal is half of it, under a frame).
void BM_FindKey(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchWindow bench;
    MainWindow& w = *bench.window;
    bench.fill(count);
    auto* find = w.findChild<QLineEdit*>(QStringLiteral("findEdit"));
    w.showFind();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // "7": in about a tenth of the clues ("clue number 17...").
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCoreApplication::sendEvent(find, &press);
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (find->text() != QStringLiteral("7")) state.SkipWithError("the key did not reach Find");
        find->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["riddles"] = count;
}

}  // namespace

BENCHMARK(BM_UndoDeleteAll)->Arg(65534)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoDeleteAll)->Arg(65534)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindKey)->Arg(65534)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAllSelected)->Arg(32767)->Arg(65534)->Unit(benchmark::kMillisecond);
// 65,533 riddles and one more: the last a document can hold (Add refuses a 65,535th).
BENCHMARK(BM_AddRiddle)->Arg(32767)->Arg(65533)->Unit(benchmark::kMicrosecond);
