// SPDX-License-Identifier: GPL-3.0-or-later
#include "halvixerror.h"

#include <cstring>

#include "ansitext.h"

// The message is made printable once, here, so message() and what() carry the same coded text;
// utf8_ is kept as a member so that the pointer what() returns lives as long as the error does.
HalvixError::HalvixError(Kind kind, const QString& message) : kind_(kind), message_(Printable(message)) {
    utf8_ = message_.toStdString();
}

namespace {

// `text` with its control characters as their codes; line breaks and tabs kept as they are when
// `keepLineBreaks`.
QString WithControlCodes(const QString& text, bool keepLineBreaks) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool kept = keepLineBreaks && (u == u'\n' || u == u'\t');
        // Below 0x20 are the C0 controls, and 0x7F to 0x9F are DEL and the C1 controls; every
        // other character, ordinary non-ASCII letters included, passes unchanged.
        if ((u < 0x20 && !kept) || (u >= 0x7F && u < 0xA0))
            out.append(u'<' + CharacterCode(u) + u'>');
        else
            out.append(c);
    }
    return out;
}

}  // namespace

QString Printable(const QString& text) { return WithControlCodes(text, true); }

QString PrintableName(const QString& name) { return WithControlCodes(name, false); }

QString PrintableBytes(const QByteArray& bytes) {
    QString out;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes.at(i));
        // The length a lead byte promises: 0xC2 to 0xDF two, 0xE0 to 0xEF three, 0xF0 to 0xF4
        // four; ASCII, continuation bytes and leads that never start valid UTF-8 count as one
        // byte.
        const qsizetype length = lead < 0xC2 || lead > 0xF4 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const QByteArray piece = bytes.mid(i, length);
        // A piece is kept as text only when it decodes and encodes back to the same bytes; C3
        // followed by 41 fails, so only C3 is escaped and 41 is tried again on its own, as "A".
        if (lead < 0x80 ||
            (length > 1 && piece.size() == length && QString::fromUtf8(piece).toUtf8() == piece)) {
            out += QString::fromUtf8(piece);
            i += length;
        } else {
            out += QStringLiteral("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, u'0');
            ++i;
        }
    }
    return PrintableName(out);
}

QString TrimReason(QString reason) {
    while (!reason.isEmpty() && (reason.back().isSpace() || reason.back() == u'.')) reason.chop(1);
    return reason;
}

QString SystemReason(int error) { return TrimReason(QString::fromLocal8Bit(std::strerror(error))); }
