// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// The pair the handler writes into and the event loop reads from: the one thing a signal handler may
// safely do is write a byte.
int signalPipe[2] = {-1, -1};

extern "C" void OnSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}
#endif

}  // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent) {
#ifndef _WIN32
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    ::fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatcher::readSignal);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
#endif
}

TerminationWatcher::~TerminationWatcher() {
#ifndef _WIN32
    if (!notifier_) return;
    for (int signal : kSignals) ::signal(signal, SIG_DFL);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
#endif
}

void TerminationWatcher::readSignal() {
#ifndef _WIN32
    char byte = 0;
    if (::read(signalPipe[1], &byte, 1) == 1) emit received(static_cast<unsigned char>(byte));
#endif
}

void TerminationWatcher::EndAs(int signal) {
#ifndef _WIN32
    // The default action, so that whoever sent the signal sees the program ended by it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
#endif
    std::_Exit(128 + signal);
}
