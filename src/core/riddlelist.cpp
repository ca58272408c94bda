// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddlelist.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "shiftcipher.h"

// Sums the sizes first so that one reserve covers every byte and end before the texts are appended
// one by one.
TextList::TextList(std::initializer_list<std::string_view> texts) {
    std::size_t bytes = 0;
    for (std::string_view t : texts) bytes += t.size();
    reserve(texts.size(), bytes);
    for (std::string_view t : texts) push_back(t);
}

// The single end is recorded before the move, while `text` still holds its size. The string's
// buffer then becomes the list's bytes.
TextList TextList::of(std::string&& text) {
    checkRoom(text.size());
    TextList list;
    list.addEnd(static_cast<std::uint32_t>(text.size()));
    list.bytes_ = std::move(text);
    return list;
}

// The copy points at the same shared block, and the user count rises by one so that the block
// outlives whichever list lets go of it last.
TextList::TextList(const TextList& other)
    : bytes_(other.bytes_),
      shared_(other.shared_),
      sharedBytes_(other.sharedBytes_),
      count_(other.count_),
      firstEnd_(other.firstEnd_),
      moreEnds_(other.moreEnds_) {
    if (shared_) shared_->users.fetch_add(1, std::memory_order_relaxed);
}

// The source is left without a block, so destroying it releases nothing. Its string and vector are
// cleared because a moved-from standard container is only valid, not promised empty.
TextList::TextList(TextList&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      shared_(std::exchange(other.shared_, nullptr)),
      sharedBytes_(std::exchange(other.sharedBytes_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      firstEnd_(std::exchange(other.firstEnd_, 0)),
      moreEnds_(std::move(other.moreEnds_)) {
    other.bytes_.clear();
    other.moreEnds_.clear();
}

// Builds a copy, which raises any shared count, then move-assigns it, which releases this list's
// old block.
TextList& TextList::operator=(const TextList& other) {
    if (this != &other) *this = TextList(other);
    return *this;
}

// This list's own block is released before its pointer is overwritten by the other's; otherwise
// that user would never be dropped.
TextList& TextList::operator=(TextList&& other) noexcept {
    if (this == &other) return *this;
    releaseShared();
    bytes_ = std::move(other.bytes_);
    shared_ = std::exchange(other.shared_, nullptr);
    sharedBytes_ = std::exchange(other.sharedBytes_, nullptr);
    count_ = std::exchange(other.count_, 0);
    firstEnd_ = std::exchange(other.firstEnd_, 0);
    moreEnds_ = std::move(other.moreEnds_);
    other.bytes_.clear();
    other.moreEnds_.clear();
    return *this;
}

// data() and byteCount() read owned or shared bytes alike, so a list in a shared block equals an
// owned list with the same texts.
bool TextList::operator==(const TextList& other) const {
    return count_ == other.count_ && firstEnd_ == other.firstEnd_ && moreEnds_ == other.moreEnds_ &&
           std::memcmp(data(), other.data(), byteCount()) == 0;
}

// Copies the bytes before releasing, because the release may free the block they lie in.
void TextList::copyOutOfShared() {
    bytes_.assign(sharedBytes_, byteCount());
    releaseShared();
}

// Ends are stored as 32-bit values, so any total above UINT32_MAX throws std::length_error before
// an end could wrap.
void TextList::checkRoom(std::size_t bytes) {
    if (bytes > UINT32_MAX) throw std::length_error("more sub-item bytes than an entry holds");
}

// makeOwn comes first so that the append lands in owned bytes; the room check uses the new total.
void TextList::push_back(std::string_view text) {
    makeOwn();
    checkRoom(bytes_.size() + text.size());
    bytes_.append(text);
    addEnd(static_cast<std::uint32_t>(bytes_.size()));
}

void TextList::shrink() {
    bytes_.shrink_to_fit();
    moreEnds_.shrink_to_fit();
}

// Replaces only the first text, and every later end moves by the change in length. For example, a
// first text of 5 bytes replaced by 2 moves an end of 12 to 9. An empty list gets the text as its
// only entry.
void TextList::setFront(std::string_view text) {
    if (empty()) {
        push_back(text);
        return;
    }
    makeOwn();
    const std::uint32_t oldLength = firstEnd_;
    checkRoom(bytes_.size() - oldLength + text.size());
    bytes_.replace(0, oldLength, text);
    const auto shift = static_cast<std::int64_t>(text.size()) - oldLength;
    firstEnd_ = static_cast<std::uint32_t>(text.size());
    for (std::uint32_t& end : moreEnds_) end = static_cast<std::uint32_t>(end + shift);
}

// The first end lives in firstEnd_, so moreEnds_ needs room for only texts - 1 ends. Bytes are
// reserved only while the list owns them.
void TextList::reserve(std::size_t texts, std::size_t bytes) {
    moreEnds_.reserve(texts > 1 ? texts - 1 : 0);
    if (!shared_) bytes_.reserve(bytes);
}

void TextList::clear() {
    releaseShared();
    bytes_.clear();
    count_ = 0;
    firstEnd_ = 0;
    moreEnds_.clear();
}

// The header and `capacity` bytes share one allocation, and the header is constructed in place at
// its start.
SharedTextBlock* SharedTextBlock::create(std::size_t capacity, std::size_t users) {
    void* memory = ::operator new(sizeof(SharedTextBlock) + capacity);
    auto* block = new (memory) SharedTextBlock;
    block->users.store(users, std::memory_order_relaxed);
    return block;
}

// Drops `count` users at once. The call that brings the count to zero runs the destructor and
// frees the whole allocation.
void SharedTextBlock::release(std::size_t count) {
    if (users.fetch_sub(count, std::memory_order_acq_rel) != count) return;
    this->~SharedTextBlock();
    ::operator delete(this);
}

// The arena holds kUnsettled users itself. The destructor returns all of them except one for each
// list handed the block (handedOut_).
TextArena::TextArena(std::size_t capacity) : block_(SharedTextBlock::create(capacity, kUnsettled)) {
    next_ = settled_ = block_->bytes();
}

TextArena::~TextArena() { block_->release(kUnsettled - handedOut_); }

// An empty list starts at `text` in the block. A list of this block ending exactly at next_ grows
// by moving `text` down to next_. Any other list copies the text into its own bytes. For example,
// with a list at 100 holding 20 bytes, next_ at 120 and a 5-byte text at 130, the text moves to
// 120, next_ becomes 125 and the end recorded is 25.
void TextArena::addInPlace(TextList& list, char* text, std::size_t length) {
    if (list.empty()) {
        TextList::checkRoom(length);
        list.releaseShared();
        list.shared_ = block_;
        list.sharedBytes_ = text;
        ++handedOut_;
        next_ = text;
    } else if (list.shared_ == block_ && list.sharedBytes_ + list.byteCount() == next_) {
        TextList::checkRoom(std::size_t(list.byteCount()) + length);
        // Only bytes the reader is done with lie between the list's texts and this one.
        if (next_ != text) std::memmove(next_, text, length);
    } else {
        list.push_back(std::string_view(text, length));
        return;
    }
    next_ += length;
    keptBytes_ += length;
    list.addEnd(static_cast<std::uint32_t>(next_ - list.sharedBytes_));
}

// Ends are relative to sharedBytes_, so compacting a list to settled_ changes only its start
// pointer. Lists move down in the order this is called.
void TextArena::moveDown(TextList& list) {
    if (list.shared_ != block_ || list.empty()) return;
    // Every list filled since the last move lies past the texts moved so far.
    const std::size_t length = list.byteCount();
    if (list.sharedBytes_ != settled_) std::memmove(settled_, list.sharedBytes_, length);
    list.sharedBytes_ = settled_;
    settled_ += length;
}

std::vector<std::string> TextList::toVector() const { return std::vector<std::string>(begin(), end()); }

namespace {

// The search resumes after each replacement, so inserted text is never searched again and "\r" to
// "\r, " cannot loop.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text.substr(pos, hit - pos));
        out += to;
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace

// For example, "a\r\nb" is stored as "a\r, \nb", and FromStoredClue turns it back.
std::string ToStoredClue(std::string_view clue) { return ReplaceAll(clue, "\r", "\r, "); }

std::string FromStoredClue(std::string_view stored) { return ReplaceAll(stored, "\r, ", "\r"); }

// Both directions use kDisplayKey and kDisplayShift, so UnscrambleRiddle undoes ScrambleRiddle.
std::string ScrambleRiddle(const std::string& riddle) {
    return EncryptText(riddle, kDisplayKey, kDisplayShift);
}

std::string UnscrambleRiddle(const std::string& caption) {
    return DecryptText(caption, kDisplayKey, kDisplayShift);
}
