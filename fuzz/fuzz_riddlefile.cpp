// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the document reader and the author settings text.
// Input: one byte n, then a password of n % 16 bytes, then the document.
// Besides not crashing, what the reader accepts must survive a write and a second read unchanged,
// and a document the open accepts must save and open again as the same document.
#include <QString>
#include <cstdint>
#include <cstdlib>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t passwordLength = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::string password(reinterpret_cast<const char*>(data + 1), passwordLength);
    const char* doc = reinterpret_cast<const char*>(data + 1 + passwordLength);
    const std::size_t docSize = size - 1 - passwordLength;

    CheckSettings(std::string(doc, docSize));
    try {
        const RiddleList list = ParseRiddleDocument(doc, docSize, password, QStringLiteral("fuzz.rdz"));
        if (!list.empty() && !list.back().subItems.empty()) CheckSettings(std::string(list.back().subItems.front()));
        const std::string written = SerializeRiddleDocument(list, password);
        const RiddleList again =
            ParseRiddleDocument(written.data(), written.size(), password, QStringLiteral("again.rdz"));
        if (again != list) std::abort();
        // What an open would take: the riddles before a valid trailer with readable settings.
        if (HasValidTrailer(list) && !list.back().subItems.empty()) {
            const std::string settings(list.back().subItems.front());
            bool readable = true;
            try {
                ParseAuthorSettings(settings);
            } catch (const HalvixError&) {
                readable = false;
            }
            if (readable) {
                const RiddleList riddles(list.begin(), list.end() - 1);
                const std::string saved = SerializeRiddleDocument(riddles, settings, password);
                if (list.back().subItems.size() == 1 && list.back().imageIndex == 0 && saved != written)
                    std::abort();
            }
        }
    } catch (const HalvixError& e) {
        switch (e.kind()) {
            case HalvixError::Kind::BadSignature:
            case HalvixError::Kind::Truncated:
            case HalvixError::Kind::TooLarge:
                break;
            default:
                std::abort();
        }
    }
    return 0;
}
