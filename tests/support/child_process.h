#pragma once
// Runs a piece of a test in a forked child: as an unprivileged user when the
// tests run as root (so that permission bits hold, as they do for a sysop),
// or under a file size limit (so that a write fails as on a full disk).

#include <sys/resource.h>

#include <functional>
#include <string>

struct ChildSetup {
    bool dropRoot = false;
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

struct ChildOutcome {
    bool finished = false;   // the child ran the work and exited normally
    std::string skipReason;  // set when the child could not be set up as asked
    std::string failure;     // how the child ended when it did not finish
    std::string output;      // what the work returned
};

ChildOutcome runInChild(const ChildSetup& setup, const std::function<std::string()>& work);

// Skips the test when the child could not be set up as asked, and fails it
// when the child did not finish its work.
#define EXPECT_CHILD_FINISHED(outcome)                                           \
    do {                                                                         \
        if (!(outcome).skipReason.empty()) GTEST_SKIP() << (outcome).skipReason; \
        ASSERT_TRUE((outcome).finished) << (outcome).failure;                    \
    } while (false)

// The user id an unprivileged child runs as.
inline constexpr unsigned kUnprivilegedId = 65534;
