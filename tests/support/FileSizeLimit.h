#pragma once
// A limit on the size of every file this process writes, for as long as the object lives,
// with SIGXFSZ ignored as the program ignores it: a write past the limit fails with EFBIG
// instead of ending the process.
#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        held = ::getrlimit(RLIMIT_FSIZE, &before) == 0;
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = before;
        limit.rlim_cur = bytes;
        set = held && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (held)
            ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    // The limit is in force.
    bool isSet() const { return set; }

private:
    struct rlimit before {};
    void (*oldHandler)(int) = SIG_DFL;
    bool held = false, set = false;
};
