// SPDX-License-Identifier: GPL-3.0-or-later
// Being told to end: SIGTERM, SIGHUP and SIGINT on POSIX systems (a logout, a shutdown, Ctrl+C in the
// terminal the program was started from). By default they would end the window at once, with whatever
// it held; here they are taken in by the event loop instead, so that the window can keep what it must
// (its recovery copy) before it ends. A signal that comes while the window is busy (a save under way)
// waits until that is done.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationWatcher : public QObject {
    Q_OBJECT
public:
    // Catches the signals from now on; only one watcher at a time.
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

    // Ends the process as the signal would have, once whoever listens to `received` is done.
    [[noreturn]] static void EndAs(int signal);

signals:
    void received(int signal);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};
