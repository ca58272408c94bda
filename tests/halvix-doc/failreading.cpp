// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into halvix-doc by the tests (LD_PRELOAD) to make the reading of one file fail as a failing
// disk does: $HALVIX_TEST_FAIL_READING is "NAME@OFFSET", and the first read() of a file whose path ends
// with NAME that would read past OFFSET bytes fails with EIO; the bytes before that read as they are.
// Later reads succeed, as on a disk that has recovered: a reader that tried again would go on as if
// nothing had failed.
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

std::atomic<bool> failed{false};

// How far a read of `fd` may go, or -1 when its reading is left alone.
long long LimitFor(int fd) {
    const char* wanted = std::getenv("HALVIX_TEST_FAIL_READING");
    if (!wanted) return -1;
    const char* at = std::strrchr(wanted, '@');
    if (!at || at == wanted) return -1;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0) return -1;
    const auto size = static_cast<std::size_t>(at - wanted);
    if (std::size_t(length) < size || std::memcmp(target + length - size, wanted, size) != 0) return -1;
    return std::atoll(at + 1);
}

}  // namespace

extern "C" ssize_t read(int fd, void* out, size_t size) {
    static ReadFunction real = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
    const long long limit = LimitFor(fd);
    if (limit >= 0 && size > 0 && !failed.load()) {
        const off_t offset = ::lseek(fd, 0, SEEK_CUR);
        if (offset >= 0 && static_cast<long long>(offset) + static_cast<long long>(size) > limit) {
            if (offset < limit) return real(fd, out, static_cast<size_t>(limit - offset));
            if (!failed.exchange(true)) {
                errno = EIO;
                return -1;
            }
        }
    }
    return real(fd, out, size);
}
