// SPDX-License-Identifier: GPL-3.0-or-later
#include "terminationhold.h"

#include <atomic>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>

#include <csignal>
#endif

namespace {

// Holds nest (a write inside a write); only the outermost sets up and ends. Windows' console handler
// reads it from a thread of its own.
std::atomic<int> depth{0};

#ifdef _WIN32

std::atomic<unsigned long> noted{0};  // the console event + 1; 0 for none
HANDLE finished = nullptr;            // set when the outermost hold ends

void EndAsTheConsoleWould(int) {
    // What the system's own handler does with Ctrl+C.
    ExitProcess(static_cast<UINT>(0xC000013AL));  // STATUS_CONTROL_C_EXIT
}
TerminationHold::Ending ending = EndAsTheConsoleWould;

BOOL WINAPI OnConsoleEvent(DWORD event) { return TerminationHold::takeConsoleEvent(event) ? TRUE : FALSE; }

#else

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

volatile std::sig_atomic_t noted = 0;  // the first signal that came
struct sigaction previous[kSignalCount];
bool installed[kSignalCount] = {};

extern "C" void NoteRequest(int signal) {
    if (noted == 0) noted = signal;
}

void EndBySignal(int signal) {
    // The default action, so that whoever sent the signal sees the program ended by it; were the
    // signal blocked in this thread, it would wait for ever.
    ::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}
TerminationHold::Ending ending = EndBySignal;

#endif

}  // namespace

TerminationHold::TerminationHold() {
    if (depth++ > 0) return;
#ifdef _WIN32
    noted = 0;
    if (!finished) finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (finished) ResetEvent(finished);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
    noted = 0;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction current {};
        installed[i] = ::sigaction(kSignals[i], nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
                       current.sa_handler == SIG_DFL;
        if (!installed[i]) continue;
        previous[i] = current;
        struct sigaction note {};
        note.sa_handler = NoteRequest;
        sigemptyset(&note.sa_mask);
        for (const int other : kSignals) sigaddset(&note.sa_mask, other);
        note.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &note, nullptr);
    }
#endif
}

TerminationHold::~TerminationHold() {
    if (--depth > 0) return;
#ifdef _WIN32
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    const unsigned long request = noted.exchange(0);
    if (finished) SetEvent(finished);
    if (request != 0) ending(static_cast<int>(request - 1));
#else
    // Put back first: a signal from now on acts as it always would, and one that came before is read
    // below.
    for (int i = 0; i < kSignalCount; ++i) {
        if (installed[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
        installed[i] = false;
    }
    const int request = noted;
    noted = 0;
    if (request != 0) ending(request);
#endif
}

bool TerminationHold::requested() { return depth > 0 && noted != 0; }

TerminationHold::Ending TerminationHold::setEnding(Ending newEnding) {
    const Ending old = ending;
    ending = newEnding;
    return old;
}

#ifdef _WIN32
bool TerminationHold::takeConsoleEvent(unsigned long event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT: {
            unsigned long none = 0;
            noted.compare_exchange_strong(none, event + 1);
            return true;  // the hold's end ends the program
        }
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: {
            unsigned long none = 0;
            noted.compare_exchange_strong(none, event + 1);
            // The system ends the program as soon as this returns (or after some seconds in any case):
            // the writer finishes first.
            if (finished && depth > 0) WaitForSingleObject(finished, INFINITE);
            return true;
        }
        default:
            return false;
    }
}
#endif
