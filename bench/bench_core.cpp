// SPDX-License-Identifier: GPL-3.0-or-later
// The cipher and the document file against the plain byte work they cannot beat: a copy of the
// same buffer, and writing / reading the same number of bytes the same way.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <random>

#include "benchdocument.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "shiftcipher.h"

namespace {

std::string RandomText(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(byte(rng));
    return s;
}

void BM_Memcpy(benchmark::State& state) {
    const std::string src = RandomText(static_cast<std::size_t>(state.range(0)), 1);
    std::string dst(src.size(), '\0');
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Memcpy)->Arg(65536);

void BM_EncryptText(benchmark::State& state) {
    const std::string text = RandomText(static_cast<std::size_t>(state.range(0)), 2);
    for (auto _ : state) benchmark::DoNotOptimize(EncryptText(text, kBenchPassword, 0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncryptText)->Arg(65536);

void BM_DecryptText(benchmark::State& state) {
    const std::string text = RandomText(static_cast<std::size_t>(state.range(0)), 3);
    for (auto _ : state) benchmark::DoNotOptimize(DecryptText(text, kBenchPassword, 0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecryptText)->Arg(65536);

// The two above take whatever path the cipher uses: the fastest the processor has, or the one
// HALVIX_CIPHER_PATH names. The ones below pin a path for their run; the name says which. A path the
// processor cannot run is reported as skipped.
class PinnedPath {
public:
    explicit PinnedPath(CipherPath path) : previous_(ActiveCipherPath()), pinned_(SetCipherPath(path)) {}
    ~PinnedPath() { SetCipherPath(previous_); }
    PinnedPath(const PinnedPath&) = delete;
    PinnedPath& operator=(const PinnedPath&) = delete;
    bool pinned() const { return pinned_; }

private:
    CipherPath previous_;
    bool pinned_;
};

void BM_EncryptTextPath(benchmark::State& state, CipherPath path) {
    const PinnedPath pin(path);
    if (!pin.pinned()) {
        state.SkipWithError("this processor cannot run the path");
        return;
    }
    const std::string text = RandomText(static_cast<std::size_t>(state.range(0)), 2);
    for (auto _ : state) benchmark::DoNotOptimize(EncryptText(text, kBenchPassword, 0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_EncryptTextPath, scalar, CipherPath::Scalar)->Arg(65536);
BENCHMARK_CAPTURE(BM_EncryptTextPath, avx2, CipherPath::Avx2)->Arg(65536);
BENCHMARK_CAPTURE(BM_EncryptTextPath, vbmi, CipherPath::Vbmi)->Arg(65536);

// The mapping alone, from one buffer into another as BM_Memcpy copies, without EncryptText's copy of
// its argument: at 65536 bytes the loop against the memory, at 24 bytes (a riddle's length) against
// what each call costs.
void BM_ShiftCipherPath(benchmark::State& state, CipherPath path) {
    const PinnedPath pin(path);
    if (!pin.pinned()) {
        state.SkipWithError("this processor cannot run the path");
        return;
    }
    const ShiftCipher cipher(kBenchPassword, 0);
    const std::string src = RandomText(static_cast<std::size_t>(state.range(0)), 4);
    std::string dst(src.size(), '\0');
    for (auto _ : state) {
        cipher.encrypt(src.data(), dst.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_ShiftCipherPath, scalar, CipherPath::Scalar)->Arg(24)->Arg(65536);
BENCHMARK_CAPTURE(BM_ShiftCipherPath, avx2, CipherPath::Avx2)->Arg(24)->Arg(65536);
BENCHMARK_CAPTURE(BM_ShiftCipherPath, vbmi, CipherPath::Vbmi)->Arg(24)->Arg(65536);

struct DocumentFixture {
    QTemporaryDir dir;
    RiddleList riddles = MakeBenchRiddles(kMaxRiddles);
    std::string settings = BenchSettings(kMaxRiddles);
    QString path = dir.filePath("big.rdz");
    QString plainPath = dir.filePath("plain.bin");
    std::string bytes = SerializeRiddleDocument(riddles, settings, kBenchPassword);
};

DocumentFixture& Fixture() {
    static DocumentFixture f;
    return f;
}

void BM_SaveRiddleList(benchmark::State& state) {
    DocumentFixture& f = Fixture();
    for (auto _ : state) SaveRiddleDocument(f.path, f.riddles, f.settings, kBenchPassword);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_SaveRiddleList)->Arg(65534)->Unit(benchmark::kMillisecond);

// The same bytes written the way the save writes them: a temporary file beside the target,
// flushed to disk, then renamed over it.
void BM_PlainWrite(benchmark::State& state) {
    DocumentFixture& f = Fixture();
    for (auto _ : state) {
        QSaveFile out(f.plainPath);
        out.open(QIODevice::WriteOnly);
        out.write(f.bytes.data(), static_cast<qint64>(f.bytes.size()));
        out.commit();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_PlainWrite)->Arg(65534)->Unit(benchmark::kMillisecond);

void BM_LoadRiddleList(benchmark::State& state) {
    DocumentFixture& f = Fixture();
    SaveRiddleDocument(f.path, f.riddles, f.settings, kBenchPassword);
    for (auto _ : state) {
        const OpenedDocument doc = OpenRiddleDocument(f.path, kBenchPassword);
        benchmark::DoNotOptimize(doc.riddles.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_LoadRiddleList)->Arg(65534)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    DocumentFixture& f = Fixture();
    {
        QFile out(f.plainPath);
        out.open(QIODevice::WriteOnly);
        out.write(f.bytes.data(), static_cast<qint64>(f.bytes.size()));
    }
    for (auto _ : state) {
        QFile in(f.plainPath);
        in.open(QIODevice::ReadOnly);
        const QByteArray all = in.readAll();
        benchmark::DoNotOptimize(all.constData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.bytes.size()));
}
BENCHMARK(BM_PlainRead)->Arg(65534)->Unit(benchmark::kMillisecond);

// Riddles in bulk, about 98 MB of them: read whole, and with their last 100 rows refused (a riddle of a
// blank). Refusing must cost about what accepting does: the counter refuse/accept is the ratio of the
// two, each timed on its own in every iteration.
QByteArray LateRefusalInput(bool csv, bool badTail) {
    const QByteArray clue(1480, 'c');
    QByteArray out(csv ? "riddle,clue\n" : "{\"riddles\": [\n");
    for (std::size_t i = 0; i < kMaxRiddles; ++i) {
        const QByteArray riddle =
            (badTail && i + 100 >= kMaxRiddles ? "r " : "r") + QByteArray::number(quint64(i));
        if (csv)
            out += riddle + "," + clue + "\n";
        else
            out += "{\"riddle\": \"" + riddle + "\", \"clue\": \"" + clue + "\"}" +
                   (i + 1 < kMaxRiddles ? ",\n" : "\n");
    }
    return csv ? out : out + "]}\n";
}

void BM_LateRefusal(benchmark::State& state, bool csv) {
    const ExchangeFormat& format = *ExchangeFormatNamed(csv ? u"csv" : u"json");
    const QByteArray accepted = LateRefusalInput(csv, false);
    const QByteArray refused = LateRefusalInput(csv, true);
    double accept = 0;
    double refuse = 0;
    for (auto _ : state) {
        const auto timed = [&](const QByteArray& input) {
            const auto start = std::chrono::steady_clock::now();
            const ImportedRiddles read = ReadRiddles(input, format, QStringLiteral("in"));
            benchmark::DoNotOptimize(read.entries.data());
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        accept += timed(accepted);
        refuse += timed(refused);
    }
    state.counters["accept_ms"] = 1000 * accept / double(state.iterations());
    state.counters["refuse_ms"] = 1000 * refuse / double(state.iterations());
    state.counters["refuse/accept"] = refuse / accept;
    state.counters["MB"] = double(refused.size()) / (1024.0 * 1024.0);
}
BENCHMARK_CAPTURE(BM_LateRefusal, csv, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_LateRefusal, json, false)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
