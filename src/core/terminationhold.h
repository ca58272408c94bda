// SPDX-License-Identifier: GPL-3.0-or-later
// Inside the core: holding back a request to end the program while a document is being written, so that
// a save never stops half-way: Ctrl+C, SIGTERM, SIGHUP (a logout) or SIGQUIT on POSIX; Ctrl+C, Ctrl+Break
// and closing the console (or a logoff or shutdown) for a console program on Windows.
//
// The request is only noted, by a handler that does nothing else: the writer asks whether one came
// (requested()) at the points where it may still give up (before a replacement takes the document's
// name, before an in-place write starts), gives up there or completes, cleans up after itself, and
// when the outermost hold ends, the program ends as the request said (by the same signal, so that
// whoever sent it sees the program ended by it). Nothing is done inside a handler that could meet the
// writer half-way.
//
// A signal whose handling someone else has set up (the window takes SIGTERM, SIGHUP and SIGINT into its
// event loop, which handles them after the save returns; or SIGHUP ignored under nohup) is left as it
// is: only a signal that would otherwise end the program at once is held. The handler is the
// process's, not one thread's (as a blocked signal mask would be), so a request sent to the program
// is held whichever thread the system gives it to.
#pragma once

class TerminationHold {
public:
    TerminationHold();
    // Restores what was there before; then, at the outermost hold, ends the program if a request came.
    ~TerminationHold();
    TerminationHold(const TerminationHold&) = delete;
    TerminationHold& operator=(const TerminationHold&) = delete;

    // Whether a request to end came while a hold was there.
    static bool requested();

    // How the program ends once a held request is let through: by default as the request would have
    // ended it. A test replaces it to see the request instead of ending; nothing else should.
    using Ending = void (*)(int request);
    static Ending setEnding(Ending ending);

#ifdef _WIN32
    // What the console's handler does with an event (CTRL_C_EVENT, ...): true when it was taken. Public
    // so that a test can hand it events the console would send.
    static bool takeConsoleEvent(unsigned long event);
#endif
};
