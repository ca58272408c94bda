// SPDX-License-Identifier: GPL-3.0-or-later
#include "documentformat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "filelock.h"
#include "halvixerror.h"
#include "nativepath.h"
#include "platformfile.h"
#include "shiftcipher.h"

namespace {

constexpr std::size_t kSignatureSize = 12;

// --- writing -------------------------------------------------------------------------------

char* PutU16(char* out, std::size_t v) {
    out[0] = static_cast<char>(v & 0xFF);
    out[1] = static_cast<char>((v >> 8) & 0xFF);
    return out + 2;
}

char* PutI32(char* out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return out + 4;
}

char* PutText(char* out, std::string_view text, const ShiftCipher& cipher) {
    out = PutU16(out, text.size());
    cipher.encrypt(text.data(), out, text.size());
    return out + text.size();
}

// Refuses entry `i` of `count`, the last of them the trailer, when the format cannot hold it.
void CheckEntry(const RiddleEntry& e, std::size_t i, std::size_t count) {
    const bool trailer = i + 1 == count;
    const QString what = trailer ? QCoreApplication::translate("Halvix", "The author settings")
                                 : QCoreApplication::translate("Halvix", "Riddle %1").arg(i + 1);
    if (e.subItems.size() > kMaxSubItems) {
        throw HalvixError(
            HalvixError::Kind::TooLarge,
            QCoreApplication::translate("Halvix", "%1 has %2 texts, but an entry can hold at most %3")
                .arg(what)
                .arg(e.subItems.size())
                .arg(kMaxSubItems));
    }
    auto checkText = [&](std::string_view text, const QString& part) {
        if (text.size() > kMaxTextBytes) {
            throw HalvixError(
                HalvixError::Kind::TooLarge,
                QCoreApplication::translate(
                    "Halvix", "%1: the %2 is %3 characters long, but a text can hold at most %4")
                    .arg(what, part)
                    .arg(text.size())
                    .arg(kMaxTextBytes));
        }
    };
    checkText(e.caption, trailer ? QCoreApplication::translate("Halvix", "signature")
                                 : QCoreApplication::translate("Halvix", "riddle"));
    for (const std::string_view s : e.subItems)
        checkText(s, trailer ? QCoreApplication::translate("Halvix", "settings text")
                             : QCoreApplication::translate("Halvix", "clue"));
}

// The size of the file for `count` entries at `entries`, the last of them the trailer, after checking
// that the format can hold them. The messages are made only for an entry that is refused: a save of
// many riddles must not pay for words it never shows.
std::size_t CheckedSize(const RiddleEntry* const* entries, std::size_t count) {
    // One record is the trailer, so a list (which ends with it) may hold one more entry than riddles.
    if (count > kMaxRiddles + 1) {
        throw HalvixError(HalvixError::Kind::TooLarge,
                          QCoreApplication::translate(
                              "Halvix", "The document holds %1 riddles, but a document can hold at most %2")
                              .arg(count - 1)
                              .arg(kMaxRiddles));
    }
    std::size_t total = kSignatureSize + 2;
    for (std::size_t i = 0; i < count; ++i) {
        const RiddleEntry& e = *entries[i];
        bool fits = e.subItems.size() <= kMaxSubItems && e.caption.size() <= kMaxTextBytes;
        total += 2 + 4 + 2 + e.caption.size() + 2 * e.subItems.size();
        for (const std::string_view s : e.subItems) {
            fits = fits && s.size() <= kMaxTextBytes;
            total += s.size();
        }
        if (!fits) CheckEntry(e, i, count);
    }
    return total;
}

// The file's bytes for the entries in order, each text enciphered under the password with its length
// as the shift, written into `out`, which holds exactly their size.
void SerializeInto(char* out, const RiddleEntry* const* entries, std::size_t count,
                   const std::string& password) {
    std::memcpy(out, kSignature, kSignatureSize);
    out = PutU16(out + kSignatureSize, count);
    const ShiftCipher cipher(password, static_cast<int>(password.size()));
    for (std::size_t i = 0; i < count; ++i) {
        const RiddleEntry& e = *entries[i];
        out = PutU16(out, e.subItems.size());
        out = PutI32(out, e.imageIndex);
        out = PutText(out, e.caption, cipher);
        for (const std::string_view s : e.subItems) out = PutText(out, s, cipher);
    }
}

std::string Serialize(const RiddleEntry* const* entries, std::size_t count, const std::string& password) {
    std::string out(CheckedSize(entries, count), '\0');
    SerializeInto(out.data(), entries, count, password);
    return out;
}

// Writes the entries to `path` from one buffer that nothing fills but the serializer: a save of many
// riddles neither clears its bytes first nor copies them again.
void Save(const QString& path, const RiddleEntry* const* entries, std::size_t count,
          const std::string& password, WriteMode mode) {
    const std::size_t size = CheckedSize(entries, count);
    const std::unique_ptr<char[]> bytes(new char[size]);
    SerializeInto(bytes.get(), entries, count, password);
    WriteDocumentFile(path, std::string_view(bytes.get(), size), mode);
}

std::vector<const RiddleEntry*> EntriesOf(const RiddleList& list, const RiddleEntry* trailer = nullptr) {
    std::vector<const RiddleEntry*> entries;
    entries.reserve(list.size() + (trailer ? 1 : 0));
    for (const RiddleEntry& e : list) entries.push_back(&e);
    if (trailer) entries.push_back(trailer);
    return entries;
}

// --- reading -------------------------------------------------------------------------------

// The reader reads a document in pieces of this size: small enough to stay in the cache between being
// read and being deciphered.
constexpr std::size_t kPiece = 256 * 1024;

HalvixError CannotRead(const QString& path, const QString& reason) {
    return HalvixError(HalvixError::Kind::CannotOpen,
                       QCoreApplication::translate("Halvix", "Cannot read file \"%1\". %2")
                           .arg(NativeAbsolute(path), reason));
}

// A document at least this large is read on a thread of its own while its records are taken apart,
// keeping at most kReadAhead bytes ahead of them; a smaller one is read in the time a thread takes to
// start.
constexpr std::size_t kReadAheadFrom = 4 * kPiece;
constexpr std::size_t kReadAhead = 16 * kPiece;
// The reader waits for at most one field's bytes at a time: they must fit in what is read ahead.
static_assert(kMaxTextBytes + 8 < kReadAhead);

// Reads the rest of a file into a block on a thread of its own, a piece at a time, deciphering each piece
// as it arrives. It stays within kReadAhead bytes of what has been taken apart, so that a document whose
// texts are moved down as it is read (see ReadRecords) does not have its whole size read into memory
// first; and it can be stopped after the present piece, the file's position then being just after the
// bytes it has read.
class ReadAhead {
public:
    ReadAhead(SharedReadFile& file, char* into, std::size_t capacity, const ShiftCipher& cipher, QString path)
        : file_(file), into_(into), capacity_(capacity), cipher_(cipher), path_(std::move(path)) {
        thread_ = std::thread([this] { run(); });
    }
    ~ReadAhead() { stop(); }
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Waits until `wanted` bytes from the block's start are there, or the reading has ended, and returns
    // how many are there. Everything before `done` has been taken apart.
    std::size_t waitFor(std::size_t wanted, std::size_t done) {
        std::unique_lock lock(mutex_);
        if (done > done_) {
            done_ = done;
            roomMade_.notify_one();
        }
        bytesRead_.wait(lock, [&] { return ready_ >= wanted || ended_; });
        return ready_;
    }
    // Stops once the present piece is in and returns the bytes there.
    std::size_t stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        roomMade_.notify_one();
        if (thread_.joinable()) thread_.join();
        return ready_;
    }
    // What made the reading fail, if it did: the failure to tell once its bytes are wanted.
    const std::exception_ptr& failure() const { return failure_; }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            roomMade_.wait(lock, [&] { return stopping_ || ready_ < done_ + kReadAhead; });
            if (stopping_) break;
            char* const at = into_ + ready_;
            const std::size_t want = std::min(kPiece, capacity_ - ready_);
            lock.unlock();
            std::int64_t got = 0;
            std::exception_ptr failure;
            try {
                QString reason;
                got = want == 0 ? 0 : file_.read(at, want, &reason);
                if (got < 0) throw CannotRead(path_, reason);
                cipher_.decrypt(at, at, static_cast<std::size_t>(got));
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            failure_ = failure;
            if (got <= 0 || failure_) break;
            ready_ += static_cast<std::size_t>(got);
            bytesRead_.notify_one();
        }
        ended_ = true;
        bytesRead_.notify_one();
    }

    SharedReadFile& file_;
    char* const into_;
    const std::size_t capacity_;
    const ShiftCipher& cipher_;
    const QString path_;
    std::mutex mutex_;
    std::condition_variable bytesRead_;  // ready_ or ended_ changed
    std::condition_variable roomMade_;   // done_ or stopping_ changed
    std::size_t ready_ = 0;              // bytes read and deciphered
    std::size_t done_ = 0;               // bytes taken apart
    bool ended_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

// The document's records as the reader takes them, read a piece at a time into the block of the
// TextArena that keeps the texts, from an open file or from memory. Each piece is deciphered whole as it
// arrives, while it is fresh in the cache, and the texts stay where they landed. The cipher maps every
// byte on its own, byte 0 onto itself and no other byte onto 0, so a text ends at the same byte 0 after
// deciphering; the plain numbers among the texts are taken back through the cipher's other direction.
class Cursor {
public:
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    // `size` bytes at `data`, in a block of at least `size` bytes.
    Cursor(const char* data, std::size_t size, TextArena& arena, const ShiftCipher& cipher,
           const QString& fileName)
        : memory_(data),
          sourceSize_(size),
          buffer_(arena.bytes()),
          end_(buffer_ + size),
          cipher_(cipher),
          fileName_(fileName) {}
    // The rest of `file`, in a block of `capacity` bytes: at least its size and one more byte, so that
    // a file that has grown since it was opened is seen to.
    Cursor(SharedReadFile& file, std::size_t capacity, TextArena& arena, const ShiftCipher& cipher,
           const QString& path, const QString& fileName)
        : file_(&file),
          buffer_(arena.bytes()),
          end_(buffer_ + capacity),
          cipher_(cipher),
          path_(path),
          fileName_(fileName) {
        if (capacity < kReadAheadFrom) return;
        try {
            ahead_ = std::make_unique<ReadAhead>(file, buffer_, capacity, cipher, path_);
        } catch (const std::system_error&) {
            // No thread to be had: the file is read here instead.
        }
    }

    // Whether `n` more bytes are there, reading on where needed.
    bool has(std::size_t n) { return size_ - pos_ >= n || refill(n); }
    // Reads on until `n` bytes are there past the present position; kept apart so that the common case
    // above stays small enough to be inlined into every field read.
    [[gnu::noinline]] bool refill(std::size_t n) {
        if (ahead_) {
            // Only a piece past the present position is taken on each time, so that the thread hears
            // how far the records have been taken apart at least that often.
            const std::size_t ready = ahead_->waitFor(pos_ + n, pos_);
            size_ = std::min(ready, pos_ + std::max(n, kPiece));
            if (size_ - pos_ >= n) return true;
            if (ahead_->failure()) std::rethrow_exception(ahead_->failure());
            return false;
        }
        while (size_ - pos_ < n) {
            char* const into = buffer_ + size_;
            const std::size_t want =
                std::min(static_cast<std::size_t>(end_ - into), std::max(kPiece, n - (size_ - pos_)));
            std::size_t got = 0;
            if (file_) {
                if (failure_) std::rethrow_exception(failure_);
                QString reason;
                const std::int64_t read = want == 0 ? 0 : file_->read(into, want, &reason);
                if (read < 0) throw CannotRead(path_, reason);
                got = static_cast<std::size_t>(read);
                cipher_.decrypt(into, into, got);
            } else {
                got = std::min(want, sourceSize_ - taken_);
                cipher_.decrypt(memory_ + taken_, into, got);
            }
            if (got == 0) return false;
            taken_ += got;
            size_ += got;
        }
        return true;
    }
    // Where the bytes not taken yet start: everything before is either kept by the arena or done with.
    const char* next() const { return buffer_ + pos_; }
    // Moves the bytes read and not taken yet down to `to`, after the arena has moved its texts there.
    void moveRestTo(char* to) {
        if (ahead_) {
            // From here on the file is read here, a piece at a time, behind the texts moved down; a
            // read that failed there is told once its bytes are wanted, not tried again.
            size_ = ahead_->stop();
            failure_ = ahead_->failure();
            ahead_.reset();
        }
        std::memmove(to, buffer_ + pos_, size_ - pos_);
        buffer_ = to;
        size_ -= pos_;
        pos_ = 0;
    }
    char* take(std::size_t n) {
        if (!has(n)) [[unlikely]] {
            throw HalvixError(
                HalvixError::Kind::Truncated,
                QCoreApplication::translate(
                    "Halvix", "File %1 ends in the middle of a record, probably file is corrupted")
                    .arg(fileName_));
        }
        char* at = buffer_ + pos_;
        pos_ += n;
        return at;
    }
    std::uint16_t u16() {
        const char* p = take(2);
        return static_cast<std::uint16_t>(plain(p[0]) | (plain(p[1]) << 8));
    }
    std::int32_t i32() {
        const char* p = take(4);
        const std::uint32_t u = plain(p[0]) | (plain(p[1]) << 8) | (plain(p[2]) << 16) | (plain(p[3]) << 24);
        return static_cast<std::int32_t>(u);
    }
    // A text field: its bytes up to the first byte 0, copied into `out`; the next field starts after
    // all of them.
    void text(std::string& out) {
        const std::size_t length = u16();
        const char* bytes = take(length);
        out.assign(bytes, usedLength(bytes, length));
    }
    // The same, added to `list` as its next text where it lies.
    void addText(TextList& list, TextArena& arena) {
        const std::size_t length = u16();
        char* bytes = take(length);
        arena.addInPlace(list, bytes, usedLength(bytes, length));
    }
    const QString& fileName() const { return fileName_; }

private:
    // A byte of a plain field, as it is in the file.
    std::uint32_t plain(char deciphered) const {
        return cipher_.encryptByte(static_cast<unsigned char>(deciphered));
    }
    static std::size_t usedLength(const char* bytes, std::size_t length) {
        const auto* zero = static_cast<const char*>(std::memchr(bytes, 0, length));
        return zero ? static_cast<std::size_t>(zero - bytes) : length;
    }

    SharedReadFile* file_ = nullptr;
    const char* memory_ = nullptr;
    std::size_t sourceSize_ = 0;
    std::size_t taken_ = 0;  // bytes read from the file or memory
    char* buffer_;           // the bytes read and not yet done with start here
    char* const end_;        // and can go on up to here
    const ShiftCipher& cipher_;
    std::size_t size_ = 0;  // bytes there from buffer_ on
    std::size_t pos_ = 0;   // bytes taken of them
    QString path_;
    QString fileName_;
    std::exception_ptr failure_;        // the failed read of a thread that was stopped, if any
    std::unique_ptr<ReadAhead> ahead_;  // reading on, or null; stopped before the members above go
};

[[noreturn]] void ThrowBadSignature(const QString& fileName) {
    throw HalvixError(
        HalvixError::Kind::BadSignature,
        QCoreApplication::translate("Halvix", "File %1 has invalid signature, probably file is corrupted")
            .arg(fileName));
}

// Said only after the signature: a large file that is no document at all is told as such.
void CheckOpenSize(std::uint64_t size, const QString& fileName) {
    if (size <= kMaxOpenBytes) return;
    throw HalvixError(
        HalvixError::Kind::TooLarge,
        QCoreApplication::translate(
            "Halvix",
            "File %1 is too large to open: %2 MB, where a document Halvix opens has at "
            "most %3 MB")
            .arg(fileName, QString::number(static_cast<double>(size) / (1024.0 * 1024.0), 'f', 1),
                 QString::number(kMaxOpenBytes / (1024 * 1024))));
}

// The signature, compared as a text: up to its first byte 0, then exactly, case included. `size` is
// the number of bytes there are at `bytes`.
void CheckSignature(const char* bytes, std::size_t size, const QString& fileName) {
    if (size < kSignatureSize) ThrowBadSignature(fileName);
    const std::size_t length = strnlen(bytes, kSignatureSize);
    if (std::string_view(bytes, length) != kSignature) ThrowBadSignature(fileName);
}

// The records after the signature. The password plays no part in where a record ends, so a file whose
// records do not fill it exactly is damaged, whatever the password: it is told so, not taken for a
// wrong password.
RiddleList ReadRecords(Cursor& in, TextArena& arena) {
    const std::size_t records = in.u16();
    RiddleList list;
    list.reserve(records);
    // Entries from here on have their texts where they were read.
    std::size_t unmoved = 0;
    for (std::size_t r = 0; r < records; ++r) {
        // Between the texts lie numbers, riddles and any bytes past a text's end. Where those come to
        // more than half the texts and a piece, the texts move down over them: a document of many
        // empty texts, or of texts padded out, holds little more than its texts.
        const std::size_t between = static_cast<std::size_t>(in.next() - arena.bytes()) - arena.keptBytes();
        if (between > arena.keptBytes() / 2 + kPiece) {
            arena.compact([&](const auto& move) {
                for (std::size_t i = unmoved; i < r; ++i) move(list[i].subItems);
            });
            in.moveRestTo(arena.keptEnd());
            unmoved = r;
        }
        if (!in.has(1))
            throw HalvixError(
                HalvixError::Kind::Truncated,
                QCoreApplication::translate(
                    "Halvix", "File %1 holds %2 records where its count says %3, probably file is corrupted")
                    .arg(in.fileName())
                    .arg(r)
                    .arg(records));
        RiddleEntry& e = list.emplace_back();
        const std::size_t subItems = in.u16();
        e.imageIndex = in.i32();
        in.text(e.caption);
        // The texts stay in the arena where they were read; then their ends: the whole sub-item list
        // costs its bytes and four more for each text.
        if (subItems > 1) e.subItems.reserve(subItems, 0);
        for (std::size_t i = 0; i < subItems; ++i) in.addText(e.subItems, arena);
    }
    if (in.has(1))
        throw HalvixError(HalvixError::Kind::Damaged,
                          QCoreApplication::translate(
                              "Halvix", "File %1 goes on after its last record, probably file is corrupted")
                              .arg(in.fileName()));
    return list;
}

}  // namespace

std::string SerializeRiddleList(const RiddleList& list, const std::string& password) {
    const auto entries = EntriesOf(list);
    return Serialize(entries.data(), entries.size(), password);
}

std::string SerializeDocument(const RiddleList& riddles, const RiddleEntry& trailer,
                              const std::string& password) {
    const auto entries = EntriesOf(riddles, &trailer);
    return Serialize(entries.data(), entries.size(), password);
}

void SaveRiddleList(const RiddleList& list, const QString& path, const std::string& password) {
    const auto entries = EntriesOf(list);
    Save(path, entries.data(), entries.size(), password, WriteMode::Replace);
}

void SaveDocument(const QString& path, const RiddleList& riddles, const RiddleEntry& trailer,
                  const std::string& password, WriteMode mode) {
    const auto entries = EntriesOf(riddles, &trailer);
    Save(path, entries.data(), entries.size(), password, mode);
}

RiddleList ParseRiddleDocument(const char* data, std::size_t size, const std::string& password,
                               const QString& fileName) {
    const QString name = PrintableName(fileName);
    CheckSignature(data, size, name);
    CheckOpenSize(size, name);
    TextArena arena(size - kSignatureSize);
    const ShiftCipher cipher(password, static_cast<int>(password.size()));
    Cursor in(data + kSignatureSize, size - kSignatureSize, arena, cipher, name);
    return ReadRecords(in, arena);
}

void LoadRiddleList(RiddleList& list, const QString& path, const std::string& password) {
    const QString fileName = PrintableName(FileNameWithoutFolder(path));
    const auto missing = [&] {
        return HalvixError(
            HalvixError::Kind::FileMissing,
            QCoreApplication::translate("Halvix", "File %1 is probably not exist or the file is being used")
                .arg(fileName));
    };
    // A folder counts as no file; a name the system cannot take (too long for it) is told in its words.
    PathKind kind = PathKind::Missing;
    FileFailure failure;
    if (!KindOfPath(path, &kind, &failure))
        throw HalvixError(HalvixError::Kind::CannotOpen,
                          QCoreApplication::translate("Halvix", "Cannot open file \"%1\". %2")
                              .arg(NativeAbsolute(path), failure.reason));
    if (kind != PathKind::File) throw missing();
    SharedReadFile file;
    QString reason;
    switch (file.openForReading(path, &reason)) {
        case SharedReadFile::Result::Ok:
            break;
        case SharedReadFile::Result::Missing:
            throw missing();
        case SharedReadFile::Result::Held:
            throw HalvixError(
                HalvixError::Kind::CannotOpen,
                QCoreApplication::translate(
                    "Halvix", "Cannot open file \"%1\". The file is being used by another program")
                    .arg(NativeAbsolute(path)));
        case SharedReadFile::Result::NotRegular:
            throw HalvixError(HalvixError::Kind::CannotOpen,
                              QCoreApplication::translate(
                                  "Halvix",
                                  "Cannot open file \"%1\". It is not a regular file (a named pipe, a "
                                  "device or a socket), so it holds no document")
                                  .arg(NativeAbsolute(path)));
        case SharedReadFile::Result::Failed:
            throw HalvixError(HalvixError::Kind::CannotOpen,
                              QCoreApplication::translate("Halvix", "Cannot open file \"%1\". %2")
                                  .arg(NativeAbsolute(path), reason));
    }
    char signature[kSignatureSize];
    std::size_t got = 0;
    while (got < kSignatureSize) {
        const std::int64_t read = file.read(signature + got, kSignatureSize - got, &reason);
        if (read < 0) throw CannotRead(path, reason);
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    CheckSignature(signature, got, fileName);
    CheckOpenSize(file.size(), fileName);
    // Room for the records as large as the file was when it was opened, and a byte more: one that
    // has grown since is told as going on after its last record.
    const std::size_t recordBytes =
        static_cast<std::size_t>(file.size()) - std::min<std::size_t>(file.size(), got);
    TextArena arena(recordBytes + 1);
    const ShiftCipher cipher(password, static_cast<int>(password.size()));
    Cursor in(file, recordBytes + 1, arena, cipher, path, fileName);
    list = ReadRecords(in, arena);
}

bool HasValidTrailer(const RiddleList& list) { return !list.empty() && list.back().caption == kSignature; }

RiddleEntry MakeTrailer(const std::string& authorSettings) {
    RiddleEntry trailer;
    trailer.caption = kSignature;
    trailer.subItems.push_back(authorSettings);
    return trailer;
}

QString FileNameWithoutFolder(const QString& path) {
    qsizetype cut = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path.at(i);
        if (c == u'/' || c == u'\\' || c == u':') {
            cut = i;
            break;
        }
    }
    // A path that ends in a separator names no file: it is given as it is, so that a message names
    // what the author gave.
    return cut + 1 == path.size() ? path : path.mid(cut + 1);
}
