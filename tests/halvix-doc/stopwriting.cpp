// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into halvix-doc by the tests (LD_PRELOAD) to hold it inside a write: the first pwrite()
// into a file whose path contains $HALVIX_TEST_STOP_WRITING (ends with it, when it starts with a "/":
// "/doc.rdz" is the document and not its backup) writes half of its bytes, then stops the
// process (SIGSTOP) until the test has sent what it wants and lets it go on (SIGCONT). The write then
// returns the half it wrote, and the writer goes on with the rest as it would after any short write.
// A signal sent while the tool is stopped arrives in the middle of that write.
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using PwriteFunction = ssize_t (*)(int, const void*, size_t, off_t);

bool stopped = false;

bool WritesTheHeldFile(int fd) {
    const char* wanted = std::getenv("HALVIX_TEST_STOP_WRITING");
    if (!wanted || !*wanted) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0) return false;
    target[length] = '\0';
    if (wanted[0] != '/') return std::strstr(target, wanted) != nullptr;
    const std::size_t size = std::strlen(wanted);
    return std::size_t(length) >= size && std::strcmp(target + length - size, wanted) == 0;
}

ssize_t HeldWrite(const char* name, int fd, const void* data, size_t size, off_t offset) {
    static PwriteFunction real = reinterpret_cast<PwriteFunction>(::dlsym(RTLD_NEXT, name));
    if (stopped || size < 2 || !WritesTheHeldFile(fd)) return real(fd, data, size, offset);
    stopped = true;
    const ssize_t half = real(fd, data, size / 2, offset);
    ::raise(SIGSTOP);
    return half;
}

}  // namespace

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    return HeldWrite("pwrite", fd, data, size, offset);
}
extern "C" ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    return HeldWrite("pwrite64", fd, data, size, offset);
}
