// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program takes from being started until its window is on the screen, against a bare Qt
// window of the same size built with the same flags (halvix_bare_window). Both start in turn, several
// times, on an Xvfb server of their own; a start ends when the X server maps the new window, as it tells
// us by MapNotify. Prints the medians (and the fastest starts) and their ratio.
//
//   halvix_start_time [--runs N] [--program PATH] [--bare PATH]
//
// The programs run with settings and data folders of their own (empty), so that no recovery copy or
// setting of the user's changes what they do; the language is the caller's.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartTimeout = std::chrono::seconds(30);

// Thrown, so that the server and the temporary folder are taken away on the way out.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Where the children's standard output and error go: nowhere, so that a warning costs them no terminal.
void Silence() {
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0) return;
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

// Ends a child this program started and waits for it.
void Stop(pid_t pid) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

class Xvfb {
public:
    // Starts a server on a display number of its own choice, which it tells through a pipe once it
    // takes connections.
    Xvfb() {
        int fds[2];
        if (::pipe(fds) != 0) Fail("cannot make a pipe");
        pid_ = ::fork();
        if (pid_ < 0) Fail("cannot start Xvfb");
        if (pid_ == 0) {
            ::close(fds[0]);
            Silence();
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        const auto deadline = Clock::now() + kStartTimeout;
        char c = 0;
        while (Clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (c != '\n' || number.empty()) {
            Stop(pid_);
            Fail("Xvfb did not start (Debian's package xvfb)");
        }
        display_ = ":" + number;
    }
    ~Xvfb() { Stop(pid_); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Start {
    double milliseconds = 0;
    int width = 0;
    int height = 0;
};

// Starts `argv` on `display` and waits for the X server to map a top-level window; the child is ended
// once it has.
Start TimeStart(Display* x, const std::string& display, const std::filesystem::path& home,
                const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const auto started = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) Fail("cannot start " + argv[0]);
    if (pid == 0) {
        Silence();
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
        ::execv(args[0], args.data());
        ::_exit(127);
    }

    const auto deadline = started + kStartTimeout;
    std::optional<Start> start;
    while (!start) {
        while (!start && XPending(x) > 0) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type != MapNotify || e.xmap.override_redirect) continue;
            start = Start{std::chrono::duration<double, std::milli>(Clock::now() - started).count(), 0, 0};
            XWindowAttributes attributes;
            if (XGetWindowAttributes(x, e.xmap.window, &attributes)) {
                start->width = attributes.width;
                start->height = attributes.height;
            }
        }
        if (start) break;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            Fail(argv[0] + " ended before it showed a window (exit status " + std::to_string(status) + ")");
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            Stop(pid);
            Fail(argv[0] + " showed no window within " + std::to_string(kStartTimeout.count()) + " s");
        }
        pollfd p{ConnectionNumber(x), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    }
    Stop(pid);
    // What the ended program's windows still tell (their unmapping) belongs to no later start.
    XSync(x, True);
    return *start;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Processor() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    std::string model = "unknown processor";
    while (std::getline(info, line)) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) model = line.substr(colon + 2);
            break;
        }
    }
    return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " logical processors";
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 11;
    std::string program = HALVIX_PATH;
    std::string bare = BARE_WINDOW_PATH;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--program" && i + 1 < argc) {
            program = argv[++i];
        } else if (arg == "--bare" && i + 1 < argc) {
            bare = argv[++i];
        } else {
            std::fprintf(stderr, "Usage: halvix_start_time [--runs N] [--program PATH] [--bare PATH]\n");
            return 64;
        }
    }

    char pattern[] = "/tmp/halvix-start-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::fprintf(stderr, "halvix_start_time: cannot make a temporary folder\n");
        return 1;
    }
    const std::filesystem::path home = pattern;
    std::error_code error;
    for (const char* sub : {"config", "data", "runtime"})
        std::filesystem::create_directory(home / sub, error);
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all, error);

    int status = 0;
    try {
        const Xvfb server;
        Display* x = XOpenDisplay(server.display().c_str());
        if (!x) Fail("cannot connect to Xvfb on " + server.display());
        ::fcntl(ConnectionNumber(x), F_SETFD, FD_CLOEXEC);
        XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
        XSync(x, True);

        // One start of each first, uncounted: it fills the caches of the file system and of fontconfig.
        // The bare window takes the size the program's window has.
        const Start first = TimeStart(x, server.display(), home, {program});
        const std::vector<std::string> bareArgs{bare, std::to_string(first.width),
                                                std::to_string(first.height)};
        TimeStart(x, server.display(), home, bareArgs);

        std::vector<double> programTimes;
        std::vector<double> bareTimes;
        for (int i = 0; i < runs; ++i) {
            programTimes.push_back(TimeStart(x, server.display(), home, {program}).milliseconds);
            bareTimes.push_back(TimeStart(x, server.display(), home, bareArgs).milliseconds);
        }
        XCloseDisplay(x);

        const double programMedian = Median(programTimes);
        const double bareMedian = Median(bareTimes);
        const char* lang = std::getenv("LANG");
        std::printf("Start to mapped window under Xvfb, median of %d starts (fastest in brackets)\n", runs);
        std::printf("Processor: %s\n", Processor().c_str());
        std::printf("LANG: %s\n", lang ? lang : "(unset)");
        const std::string bareName =
            "bare Qt window " + std::to_string(first.width) + "x" + std::to_string(first.height);
        std::printf("  %-28s %8.1f ms (%.1f)\n", "halvix", programMedian,
                    *std::min_element(programTimes.begin(), programTimes.end()));
        std::printf("  %-28s %8.1f ms (%.1f)\n", bareName.c_str(), bareMedian,
                    *std::min_element(bareTimes.begin(), bareTimes.end()));
        std::printf("  %-28s %8.2f\n", "ratio", programMedian / bareMedian);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "halvix_start_time: %s\n", e.what());
        status = 1;
    }
    std::filesystem::remove_all(home, error);
    return status;
}
