#include "halvixerror.h"

#include <cstring>

QString TrimReason(QString reason) {
    while (!reason.isEmpty() && (reason.back().isSpace() || reason.back() == u'.')) reason.chop(1);
    return reason;
}

QString SystemReason(int error) { return TrimReason(QString::fromLocal8Bit(std::strerror(error))); }
