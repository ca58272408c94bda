// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle list: what the window's list shows and what a document file stores.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class TextArena;

// The bytes that the sub-item lists a reader fills share (TextArena below): one allocation for the texts
// of many entries, freed when the last list that uses it goes. Only TextList and TextArena touch it.
struct SharedTextBlock {
    std::atomic<std::size_t> users;
    char* bytes() { return reinterpret_cast<char*>(this + 1); }

    static SharedTextBlock* create(std::size_t capacity, std::size_t users);
    // Drops `count` users and frees the block with the last of them.
    void release(std::size_t count);
};

// An entry's sub-items: texts kept back to back in one buffer. A document may give an entry up to 65,535
// of them, empty ones included; held one std::string each, such an entry would take sixteen times the
// bytes it takes in the file. Here each text costs its bytes and four more, and the one clue that almost
// every entry holds costs no allocation beyond its bytes. A list a reader filled keeps its texts in the
// reader's TextArena, with the texts of the entries read before and after it, until it is changed.
class TextList {
public:
    TextList() = default;
    TextList(std::initializer_list<std::string_view> texts);
    // A list of the one text, its buffer taken over.
    static TextList of(std::string&& text);
    TextList(const TextList& other);
    TextList(TextList&& other) noexcept;  // leaves `other` empty
    TextList& operator=(const TextList& other);
    TextList& operator=(TextList&& other) noexcept;
    ~TextList() { releaseShared(); }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Views into the list, const so that assigning to one (which would change nothing) does not compile.
    const std::string_view operator[](std::size_t i) const {
        const std::uint32_t begin = i == 0 ? 0 : endOf(i - 1);
        return std::string_view(data() + begin, endOf(i) - begin);
    }
    const std::string_view front() const { return (*this)[0]; }
    const std::string_view back() const { return (*this)[size() - 1]; }

    void push_back(std::string_view text);
    // Adds a text of at most `length` bytes that `fill(char* out)` writes in place and whose length it
    // returns.
    template <class Fill>
    void push_back_with(std::size_t length, Fill fill) {
        makeOwn();
        const std::size_t at = bytes_.size();
        checkRoom(at + length);
        bytes_.resize(at + length);
        const std::size_t used = fill(bytes_.data() + at);
        bytes_.resize(at + used);
        addEnd(static_cast<std::uint32_t>(bytes_.size()));
    }
    // Replaces the first text (adds it to an empty list).
    void setFront(std::string_view text);
    void reserve(std::size_t texts, std::size_t bytes);
    // Gives back what the list reserved beyond its texts: one grown a text at a time holds up to twice
    // what it needs.
    void shrink();
    void clear();

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        const_iterator() = default;
        const_iterator(const TextList* list, std::size_t i) : list_(list), i_(i) {}
        std::string_view operator*() const { return (*list_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const TextList* list_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The same texts, wherever they are kept.
    bool operator==(const TextList& other) const;
    std::vector<std::string> toVector() const;

private:
    friend class TextArena;

    const char* data() const { return shared_ ? sharedBytes_ : bytes_.data(); }
    std::uint32_t byteCount() const { return count_ == 0 ? 0 : endOf(count_ - 1); }
    std::uint32_t endOf(std::size_t i) const { return i == 0 ? firstEnd_ : moreEnds_[i - 1]; }
    void addEnd(std::uint32_t end) {
        if (count_ > 0)
            moreEnds_.push_back(end);
        else
            firstEnd_ = end;
        ++count_;
    }
    // Offsets are 32-bit: enough for the 65,535 texts of 65,535 bytes an entry of a document can hold.
    static void checkRoom(std::size_t bytes);
    // Moves shared texts into the list's own buffer, before the list changes.
    void makeOwn() {
        if (shared_) copyOutOfShared();
    }
    void copyOutOfShared();
    void releaseShared() {
        if (shared_) shared_->release(1);
        shared_ = nullptr;
        sharedBytes_ = nullptr;
    }

    std::string bytes_;                  // the texts, unless they are shared
    SharedTextBlock* shared_ = nullptr;  // the block holding the texts instead, or null
    const char* sharedBytes_ = nullptr;  // where they start in it
    std::uint32_t count_ = 0;
    std::uint32_t firstEnd_ = 0;           // where the first text ends
    std::vector<std::uint32_t> moreEnds_;  // where each further text ends
};

// The one block a reader reads a document into, a piece at a time, and the lists it fills keep their
// texts in: a text is deciphered where it was read and stays there, so that reading a document costs
// neither an allocation nor a copy for each text. Where what lies between the texts (numbers, riddles,
// bytes past a text's end) comes to take much room, the reader has the texts moved down over it, so
// that the block holds little more than the texts. The lists keep the block alive; the arena can go as
// soon as the reading is done. One thread fills an arena; the lists it filled may then be copied and
// destroyed anywhere, as std::string may.
class TextArena {
public:
    // A block of `capacity` bytes, none of them filled yet.
    explicit TextArena(std::size_t capacity);
    ~TextArena();
    TextArena(const TextArena&) = delete;
    TextArena& operator=(const TextArena&) = delete;

    // The block's bytes, for the reader to fill.
    char* bytes() { return block_->bytes(); }
    // Where the last text kept ends, and how many bytes the texts kept take.
    char* keptEnd() { return next_; }
    std::size_t keptBytes() const { return keptBytes_; }

    // Adds to `list` the `length` bytes at `text`, which lies at or after keptEnd(), as its next text. A
    // list keeps its texts back to back: a further text moves down to follow the ones before. A list
    // that is not the last one filled here takes a copy instead.
    void addInPlace(TextList& list, char* text, std::size_t length);

    // Moves the texts kept since the last call down, over the bytes between them: `forEach(move)` calls
    // `move(list)` for each list filled here since then, in the order they were filled. The texts end at
    // keptEnd() again, and what lies after it is the reader's.
    template <class ForEach>
    void compact(ForEach forEach) {
        forEach([this](TextList& list) { moveDown(list); });
        next_ = settled_;
    }

private:
    void moveDown(TextList& list);

    // The arena counts the users it hands out itself and settles with the block when it goes: the
    // block starts with this many, which no number of lists reaches.
    static constexpr std::size_t kUnsettled = std::size_t(1) << (sizeof(std::size_t) * 8 - 2);

    SharedTextBlock* block_;
    std::size_t handedOut_ = 0;  // users given to lists
    char* next_ = nullptr;       // where the last text kept ends
    char* settled_ = nullptr;    // where the texts moved down by compact() end
    std::size_t keptBytes_ = 0;
};

struct RiddleEntry {
    std::string caption;          // the riddle scrambled with the display key, or a trailer's signature
    TextList subItems;            // the clue in stored clue form; further ones only come from files
    std::int32_t imageIndex = 0;  // 0 for every entry the program makes; kept as read from a file

    bool operator==(const RiddleEntry&) const = default;
};

using RiddleList = std::vector<RiddleEntry>;

// The fixed key that scrambles riddles for display in the list, always with shift 3.
inline constexpr const char* kDisplayKey = "lumtor";
inline constexpr int kDisplayShift = 3;

// Each CR of a clue is stored as CR ", " so a line break CR LF becomes the four bytes 13 44 32 10.
std::string ToStoredClue(std::string_view clue);
// The reverse: every run of CR ", " becomes a single CR again.
std::string FromStoredClue(std::string_view stored);

// Scrambles / unscrambles a riddle with the display key and shift 3.
std::string ScrambleRiddle(const std::string& riddle);
std::string UnscrambleRiddle(const std::string& caption);
