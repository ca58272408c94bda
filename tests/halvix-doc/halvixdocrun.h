// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of halvix-doc as a user runs it share: the built program started with QProcess (or on a
// terminal of its own), a folder for its files, and documents as the window saves them.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "authorsettings.h"
#include "documentformat.h"
#include "filelock.h"
#include "riddlelist.h"
#include "testsupport.h"

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool in its own session, so that it never has a terminal to ask for a password on: a test
// must not wait for typing. `prepare` may change the process before it starts (its standard input).
inline Result RunTool(const QStringList& args, const QByteArray& input = {},
                      const std::function<void(QProcess&)>& prepare = {}) {
    QProcess process;
    process.setProgram(QStringLiteral(HALVIXDOC_PATH));
    process.setArguments(args);
#ifndef _WIN32
    process.setChildProcessModifier([] { ::setsid(); });
#endif
    if (prepare) prepare(process);
    process.start();
    if (!process.waitForStarted(30000)) {
        qWarning("halvix-doc %s did not start: %s", qPrintable(args.join(u' ')),
                 qPrintable(process.errorString()));
        return {};
    }
    if (!input.isEmpty()) process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        // Said, so that a run under wine that loses the tool can be told from one that waits for it.
        qWarning("halvix-doc %s did not finish: %s", qPrintable(args.join(u' ')),
                 qPrintable(process.errorString()));
        process.kill();
        process.waitForFinished();
        return {};
    }
    Result r;
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

// The same, run in `workingFolder` (the Windows path forms relative to a drive's current folder).
inline Result RunTool(const QStringList& args, const QByteArray& input, const QString& workingFolder) {
    return RunTool(args, input, [&](QProcess& process) { process.setWorkingDirectory(workingFolder); });
}

inline QByteArray Utf8(const char* text) { return QByteArray(text); }

// Whether `bytes` (UTF-8) hold a control character other than a line break or a tab, C1 ones included.
// A terminal's own line ends (CR LF) do not count.
inline bool HasControlCharacter(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0)) return true;
    }
    return false;
}

#ifndef _WIN32
// The tool on a terminal of its own (a pseudo-terminal whose other end the test holds), to type into
// its password prompt as the author would.
class OnTerminal {
public:
    explicit OnTerminal(const QStringList& args) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const QByteArray slaveName(::ptsname(master_));
        QList<QByteArray> argv{QByteArrayLiteral(HALVIXDOC_PATH)};
        for (const QString& a : args) argv.append(a.toUtf8());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            const int slave = ::open(slaveName.constData(), O_RDWR);
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, 0);
            ::dup2(slave, 1);
            ::dup2(slave, 2);
            std::vector<char*> raw;
            for (QByteArray& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
        slave_ = ::open(slaveName.constData(), O_RDWR | O_NOCTTY);
    }
    ~OnTerminal() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }

    // Everything the tool wrote to the terminal so far, once `text` appears (or 20 s pass).
    QByteArray readUntil(const QByteArray& text) {
        for (int waited = 0; !seen_.contains(text) && waited < 200; ++waited) drain(100);
        return seen_;
    }
    void type(const QByteArray& keys) { (void)!::write(master_, keys.constData(), std::size_t(keys.size())); }
    bool echoes() const {
        termios t{};
        return ::tcgetattr(slave_, &t) == 0 && (t.c_lflag & ECHO);
    }
    // Sends `sig` once the tool waits in read() for the typed line: a signal that came between the
    // prompt and the read would only be acted on after the next Enter.
    void signal(int sig) {
        const QString syscall = QStringLiteral("/proc/%1/syscall").arg(pid_);
        for (int waited = 0; waited < 500; ++waited) {
            QFile f(syscall);
            if (!f.open(QIODevice::ReadOnly) || f.readAll().startsWith("0 ")) break;  // 0: read on x86-64
            ::usleep(10000);
        }
        ::kill(pid_, sig);
    }
    // The exit status, or 128 + the signal that ended the tool; -1 when it does not end in 20 s.
    int finish() {
        for (int waited = 0; waited < 200 && status_ < 0; ++waited) {
            drain(100);
            int raw = 0;
            if (::waitpid(pid_, &raw, WNOHANG) == pid_)
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        }
        return status_;
    }
    bool started() const { return pid_ > 0 && slave_ >= 0; }

private:
    // Reads what the tool writes within `ms` milliseconds.
    void drain(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) > 0) {
            char buffer[256];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) seen_.append(buffer, n);
        }
    }

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
    QByteArray seen_;
};
#endif

#ifndef _WIN32
// The tool started with its arguments as bytes, exactly (a name that is not UTF-8 reaches it as it is),
// in a session of its own: `environment` is added to the test's own ("NAME=value"), `input` goes to
// its standard input, and `inChild` runs in the new process just before the tool starts (to set a
// limit or hand it a descriptor).
class RawRun {
public:
    explicit RawRun(const QList<QByteArray>& args, const QList<QByteArray>& environment = {},
                    const QByteArray& input = {}, const std::function<void()>& inChild = {}) {
        int in[2], out[2], err[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
        QList<QByteArray> argv{QByteArrayLiteral(HALVIXDOC_PATH)};
        argv.append(args);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
            for (const QByteArray& e : environment) ::putenv(const_cast<char*>(e.constData()));
            if (inChild) inChild();
            std::vector<char*> raw;
            for (QByteArray& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            ::execv(raw[0], raw.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        if (!input.isEmpty()) (void)!::write(in[1], input.constData(), std::size_t(input.size()));
        ::close(in[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~RawRun() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
        if (err_ >= 0) ::close(err_);
    }
    RawRun(const RawRun&) = delete;
    RawRun& operator=(const RawRun&) = delete;

    pid_t pid() const { return pid_; }
    void send(int sig) const { ::kill(pid_, sig); }
    // True once the tool has stopped itself (SIGSTOP), within `ms` milliseconds.
    bool waitStopped(int ms = 30000) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            int raw = 0;
            const pid_t got = ::waitpid(pid_, &raw, WNOHANG | WUNTRACED);
            if (got == pid_ && WIFSTOPPED(raw)) return true;
            if (got == pid_) {
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                return false;
            }
            drain(20);
        }
        return false;
    }
    // The exit status, or 128 + the signal that ended the tool; -1 when it does not end in `ms`.
    int finish(int ms = 120000) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms && status_ < 0) {
            drain(20);
            int raw = 0;
            if (::waitpid(pid_, &raw, WNOHANG) == pid_)
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        }
        while (drain(0)) {
        }
        return status_;
    }
    QByteArray out;
    QByteArray err;

private:
    // Takes what the tool wrote; whether anything came. Waits up to `ms` for it.
    bool drain(int ms) {
        pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (::poll(p, 2, ms) <= 0) return false;
        bool any = false;
        char buffer[4096];
        for (int k = 0; k < 2; ++k) {
            if (!(p[k].revents & (POLLIN | POLLHUP))) continue;
            const ssize_t n = ::read(p[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                (k == 0 ? out : err).append(buffer, n);
                any = true;
            }
        }
        // Both ends closed by the tool: nothing more will come, and poll would not wait again.
        if (!any) ::usleep(useconds_t(ms) * 1000);
        return any;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    int status_ = -1;
};
#endif

// The window's save: the riddles, then the trailer with the author settings saved for them.
inline RiddleList WindowList(RiddleList riddles, const std::string& author, const RuleFlags& rules) {
    const std::size_t count = riddles.size();
    riddles.push_back(MakeTrailer(BuildAuthorSettings(author, rules, count)));
    return riddles;
}

inline std::string Le16(std::size_t v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }

inline QJsonObject JsonRiddle(const QString& riddle, const QString& clue) {
    return QJsonObject{{"riddle", riddle}, {"clue", clue}};
}

// A folder of the test's own for the documents, inputs and password files it hands to the tool.
class ToolFolder {
protected:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        WriteBytes(path(name), bytes.toStdString());
        return path(name);
    }
    QString passwordFile(const QByteArray& password) const {
        return writeFile(QStringLiteral("pw-%1.txt").arg(QString::fromLatin1(password.toHex())),
                         password + "\n");
    }
};
