// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the readers of riddles in bulk: UTF-8 and every format of the table (CSV and
// JSON), the untrusted files that halvix-doc create and the window's import take. Input: one byte that
// picks the format by its place in the table (modulo its size: even CSV, odd JSON), then the file.
// Besides not crashing: a refusal is always a BadInput failure; decoded UTF-8 encodes back to the same
// bytes; and the riddles read, written out again in the same format, read back as the same entries.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "halvixerror.h"
#include "riddleexchange.h"
#include "sourcetext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ExchangeFormat& format = ExchangeFormats()[data[0] % ExchangeFormats().size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    try {
        const SourceText text = SourceText::fromUtf8(bytes, QStringLiteral("in"));
        const QByteArray back = text.text().toUtf8();
        if (back != (bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes)) std::abort();
        // Every place can be named.
        (void)text.position(text.text().size() / 2);
    } catch (const HalvixError& e) {
        if (e.kind() != HalvixError::Kind::BadInput) std::abort();
    }

    if (!format.read) return 0;
    try {
        const ImportedRiddles read = ReadRiddles(bytes, format, QStringLiteral("in"));
        for (const ImportRefusal& refusal : read.refusals)
            if (refusal.row < 1 || refusal.reason.isEmpty()) std::abort();
        if (read.entries.empty() || !format.write) return 0;
        const QByteArray written = WriteRiddles(format, ExportHeader{}, read.entries);
        const ImportedRiddles again = ReadRiddles(written, format, QStringLiteral("again"));
        if (again.refusedRows != 0 || again.entries != read.entries) std::abort();
    } catch (const HalvixError& e) {
        if (e.kind() != HalvixError::Kind::BadInput) std::abort();
    }
    return 0;
}
