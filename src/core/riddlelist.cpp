// SPDX-License-Identifier: GPL-3.0-or-later
#include "riddlelist.h"

#include <stdexcept>

#include "shiftcipher.h"

TextList::TextList(std::initializer_list<std::string_view> texts) {
    std::size_t bytes = 0;
    for (std::string_view t : texts) bytes += t.size();
    reserve(texts.size(), bytes);
    for (std::string_view t : texts) push_back(t);
}

TextList TextList::of(std::string&& text) {
    checkRoom(text.size());
    TextList list;
    list.addEnd(static_cast<std::uint32_t>(text.size()));
    list.bytes_ = std::move(text);
    return list;
}

void TextList::checkRoom(std::size_t bytes) {
    if (bytes > UINT32_MAX) throw std::length_error("more sub-item bytes than an entry holds");
}

void TextList::push_back(std::string_view text) {
    checkRoom(bytes_.size() + text.size());
    bytes_.append(text);
    addEnd(static_cast<std::uint32_t>(bytes_.size()));
}

void TextList::shrink() {
    bytes_.shrink_to_fit();
    moreEnds_.shrink_to_fit();
}

void TextList::setFront(std::string_view text) {
    if (empty()) {
        push_back(text);
        return;
    }
    const std::uint32_t oldLength = firstEnd_;
    checkRoom(bytes_.size() - oldLength + text.size());
    bytes_.replace(0, oldLength, text);
    const auto shift = static_cast<std::int64_t>(text.size()) - oldLength;
    firstEnd_ = static_cast<std::uint32_t>(text.size());
    for (std::uint32_t& end : moreEnds_) end = static_cast<std::uint32_t>(end + shift);
}

void TextList::reserve(std::size_t texts, std::size_t bytes) {
    moreEnds_.reserve(texts > 1 ? texts - 1 : 0);
    bytes_.reserve(bytes);
}

void TextList::clear() {
    bytes_.clear();
    count_ = 0;
    firstEnd_ = 0;
    moreEnds_.clear();
}

std::vector<std::string> TextList::toVector() const { return std::vector<std::string>(begin(), end()); }

namespace {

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

std::string ToStoredClue(std::string_view clue) { return ReplaceAll(clue, "\r", "\r, "); }

std::string FromStoredClue(std::string_view stored) { return ReplaceAll(stored, "\r, ", "\r"); }

std::string ScrambleRiddle(const std::string& riddle) {
    return EncryptText(riddle, kDisplayKey, kDisplayShift);
}

std::string UnscrambleRiddle(const std::string& caption) {
    return DecryptText(caption, kDisplayKey, kDisplayShift);
}
