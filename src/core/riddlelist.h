// SPDX-License-Identifier: GPL-3.0-or-later
// The riddle list: what the window's list shows and what a document file stores.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// An entry's sub-items: texts kept back to back in one buffer. A document may give an entry up to 65,535
// of them, empty ones included; held one std::string each, such an entry would take sixteen times the
// bytes it takes in the file. Here each text costs its bytes and four more, and the one clue that almost
// every entry holds costs no allocation beyond its bytes.
class TextList {
public:
    TextList() = default;
    TextList(std::initializer_list<std::string_view> texts);
    // A list of the one text, its buffer taken over.
    static TextList of(std::string&& text);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Views into the list, const so that assigning to one (which would change nothing) does not compile.
    const std::string_view operator[](std::size_t i) const {
        const std::uint32_t begin = i == 0 ? 0 : endOf(i - 1);
        return std::string_view(bytes_).substr(begin, endOf(i) - begin);
    }
    const std::string_view front() const { return (*this)[0]; }
    const std::string_view back() const { return (*this)[size() - 1]; }

    void push_back(std::string_view text);
    // Adds a text of at most `length` bytes that `fill(char* out)` writes in place and whose length it
    // returns.
    template <class Fill>
    void push_back_with(std::size_t length, Fill fill) {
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

    bool operator==(const TextList&) const = default;
    std::vector<std::string> toVector() const;

private:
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

    std::string bytes_;
    std::uint32_t count_ = 0;
    std::uint32_t firstEnd_ = 0;           // where the first text ends in bytes_
    std::vector<std::uint32_t> moreEnds_;  // where each further text ends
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
