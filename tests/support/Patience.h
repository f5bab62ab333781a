#pragma once
// Waits for work whose pace is the machine's. A test proves that something happens, not how
// fast: on a machine busy with other work, or in the sanitizer build, the same work takes
// several times longer, and a fixed limit would fail a sound client there.
#include <QTest>

#include <sched.h>

#include <algorithm>
#include <cstdlib>

// Whether this build runs under AddressSanitizer, which makes the client several times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// How many times slower than on an idle machine work runs now: the machine's processes
// wanting a core (the last minute's load average) per core this test may use (fewer under
// taskset), never less than 1.
inline double Slowdown()
{
    double load[1] = {0};
    if (getloadavg(load, 1) != 1)
        return 1;
    cpu_set_t allowed;
    const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return std::max(1.0, load[0] / std::max(1, cores));
}

// A time limit for work that an idle machine does well within `ms` in the normal build.
inline int Scaled(int ms)
{
    return int(ms * Slowdown() * (kSanitized ? 15 : 1));
}

// Waits for a condition with no clock of its own, for work that takes what the machine
// gives it (a megabyte line through the sanitizers, a child process starting): the only
// limit is the test program's own (CTest's timeout).
template <typename Condition>
void WaitUntil(Condition condition)
{
    while (!QTest::qWaitFor(condition, 1000)) {
    }
}
