// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the document reader, the open and the author settings text.
// Input: one byte n, then a password of n % 16 bytes, then the document.
// Besides not crashing, what the reader accepts must survive a write and a second read unchanged, the
// open must agree with the reader on what it takes, and a document the open accepts must save and open
// again as the same document.
// The cipher maps the document's bytes under the password the same way on every path the processor
// has, into another buffer and in place; the checks above run with one of those paths pinned, taken
// in turn by the input's length.
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "halvixerror.h"
#include "riddledocument.h"
#include "shiftcipher.h"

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

const std::vector<CipherPath>& Paths() {
    static const std::vector<CipherPath> paths = [] {
        std::vector<CipherPath> available;
        for (const CipherPath path : {CipherPath::Scalar, CipherPath::Avx2, CipherPath::Vbmi})
            if (CipherPathAvailable(path)) available.push_back(path);
        return available;
    }();
    return paths;
}

// Buffers of exactly `size` bytes, so that the sanitizer sees a byte mapped past either end.
std::unique_ptr<char[]> Copy(const char* bytes, std::size_t size) {
    auto copy = std::make_unique<char[]>(size);
    if (size) std::memcpy(copy.get(), bytes, size);
    return copy;
}

void CheckPathsAgree(const std::string& password, const char* bytes, std::size_t size) {
    const ShiftCipher cipher(password, static_cast<int>(password.size()));
    std::string plainEncrypted;
    std::string plainDecrypted;
    for (const CipherPath path : Paths()) {
        SetCipherPath(path);
        for (const bool decrypt : {false, true}) {
            auto map = [&](const char* in, char* out) {
                decrypt ? cipher.decrypt(in, out, size) : cipher.encrypt(in, out, size);
            };
            const auto out = std::make_unique<char[]>(size);
            map(bytes, out.get());
            const auto inPlace = Copy(bytes, size);
            map(inPlace.get(), inPlace.get());
            const std::string got(out.get(), size);
            if (std::string(inPlace.get(), size) != got) std::abort();
            std::string& want = decrypt ? plainDecrypted : plainEncrypted;
            if (path == CipherPath::Scalar)
                want = got;
            else if (got != want)
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t passwordLength = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::string password(reinterpret_cast<const char*>(data + 1), passwordLength);
    const char* doc = reinterpret_cast<const char*>(data + 1 + passwordLength);
    const std::size_t docSize = size - 1 - passwordLength;

    CheckPathsAgree(password, doc, docSize);
    SetCipherPath(Paths()[size % Paths().size()]);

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
            case HalvixError::Kind::Damaged:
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
