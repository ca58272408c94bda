// SPDX-License-Identifier: GPL-3.0-or-later
#include "halvixerror.h"

#include <cstring>

#include "ansitext.h"

HalvixError::HalvixError(Kind kind, const QString& message) : kind_(kind), message_(Printable(message)) {
    utf8_ = message_.toStdString();
}

QString Printable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0))
            out.append(u'<' + CharacterCode(u) + u'>');
        else
            out.append(c);
    }
    return out;
}

QString TrimReason(QString reason) {
    while (!reason.isEmpty() && (reason.back().isSpace() || reason.back() == u'.')) reason.chop(1);
    return reason;
}

QString SystemReason(int error) { return TrimReason(QString::fromLocal8Bit(std::strerror(error))); }
