// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the document reader, the open and the author settings text.
// Input: one byte n, then a password of n % 16 bytes, then the document.
// Besides not crashing, what the reader accepts must survive a write and a second read unchanged, the
// open must agree with the reader on what it takes, and a document the open accepts must save and open
// again as the same document.
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "halvixerror.h"
#include "riddledocument.h"

namespace {

void CheckSettings(const std::string& text) {
    try {
        const AuthorSettings s = ParseAuthorSettings(text);
        const AuthorSettings again = ParseAuthorSettings(BuildAuthorSettings(s.authorName, s.rules, 1));
        if (again.authorName != s.authorName || again.rules != s.rules) std::abort();
    } catch (const HalvixError& e) {
        if (e.kind() != HalvixError::Kind::BadSettings) std::abort();
    }
}

bool SettingsReadable(const std::string& text) {
    try {
        ParseAuthorSettings(text);
        return true;
    } catch (const HalvixError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t passwordLength = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::string password(reinterpret_cast<const char*>(data + 1), passwordLength);
    const char* doc = reinterpret_cast<const char*>(data + 1 + passwordLength);
    const std::size_t docSize = size - 1 - passwordLength;

    CheckSettings(std::string(doc, docSize));

    // The reader: what it takes is written back byte for byte as it reads.
    std::optional<HalvixError::Kind> refused;
    RiddleList list;
    std::string written;
    try {
        list = ParseRiddleDocument(doc, docSize, password, QStringLiteral("fuzz.rdz"));
        if (!list.empty() && !list.back().subItems.empty())
            CheckSettings(std::string(list.back().subItems.front()));
        written = SerializeRiddleList(list, password);
        const RiddleList again =
            ParseRiddleDocument(written.data(), written.size(), password, QStringLiteral("again.rdz"));
        if (again != list) std::abort();
    } catch (const HalvixError& e) {
        switch (e.kind()) {
            case HalvixError::Kind::BadSignature:
            case HalvixError::Kind::Truncated:
            case HalvixError::Kind::TooLarge:
                refused = e.kind();
                break;
            default:
                std::abort();
        }
    }

    // The open: the riddles before a valid trailer whose settings can be read, or the reader's refusal.
    const bool opens = !refused && HasValidTrailer(list) && !list.back().subItems.empty() &&
                       SettingsReadable(std::string(list.back().subItems.front()));
    try {
        const OpenedDocument opened = OpenRiddleDocument(doc, docSize, password, QStringLiteral("fuzz.rdz"));
        if (!opens) std::abort();
        if (opened.riddles.size() + 1 != list.size() ||
            !std::equal(opened.riddles.begin(), opened.riddles.end(), list.begin()) ||
            opened.settingsText != std::string(list.back().subItems.front()))
            std::abort();
        const std::string saved = SerializeRiddleDocument(opened.riddles, opened.settingsText, password);
        // A trailer as the window writes it comes back as it was.
        if (list.back().subItems.size() == 1 && list.back().imageIndex == 0 && saved != written) std::abort();
        const OpenedDocument again =
            OpenRiddleDocument(saved.data(), saved.size(), password, QStringLiteral("again.rdz"));
        if (again.riddles != opened.riddles || again.settingsText != opened.settingsText) std::abort();
    } catch (const HalvixError& e) {
        if (opens) std::abort();
        if (refused) {
            if (e.kind() != *refused) std::abort();
        } else {
            switch (e.kind()) {
                case HalvixError::Kind::NoRecords:
                case HalvixError::Kind::WrongPassword:
                case HalvixError::Kind::BadSettings:
                case HalvixError::Kind::TooLarge:
                    break;
                default:
                    std::abort();
            }
        }
    }
    return 0;
}
