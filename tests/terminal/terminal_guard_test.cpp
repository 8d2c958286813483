/*
 * Checks which undo steps a guard runs, and in what order, on the normal path and on the emergency
 * path. Each undo appends its own word to g_log, so comparing that one string checks both. The
 * fixture registers modes and then pipe before each test, and a test adds further steps on top.
 */
#include "terminal/terminal_guard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_log;
void undoModes() {
    g_log += "modes ";
}
void undoModesInEmergency() {
    g_log += "modes! ";
}
void undoPipe() {
    g_log += "pipe ";
}
void undoDescription() {
    g_log += "description ";
}
void undoDescriptionInEmergency() {
    g_log += "reset! ";
}

// The undo functions take no arguments, so one that needs the running test's guard reaches it
// through this pointer, which SetUp sets anew.
TerminalGuard* g_guard = nullptr;
// An undo that is interrupted by the crash path, as a crash signal inside
// the giving back of the terminal would.
void undoInterruptedByCrash() {
    g_log += "interrupted ";
    g_guard->runEmergency();
}

class TerminalGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_log.clear();
        g_guard = &guard;
        ASSERT_TRUE(guard.add(undoModes, undoModesInEmergency));
        // Registered without an emergency form, so runEmergency() passes over it.
        ASSERT_TRUE(guard.add(undoPipe));
    }
    TerminalGuard guard;
};

TEST_F(TerminalGuardTest, UndoesLastStepFirstAndOnlyOnce) {
    ASSERT_TRUE(guard.add(undoDescription, undoDescriptionInEmergency));
    guard.run();
    EXPECT_EQ(g_log, "description pipe modes ");
    guard.run();
    guard.runEmergency();
    EXPECT_EQ(g_log, "description pipe modes ");
    EXPECT_EQ(guard.pending(), 0);
}

TEST_F(TerminalGuardTest, EmergencyRunsOnlyTheSignalSafeUndos) {
    ASSERT_TRUE(guard.add(undoDescription, undoDescriptionInEmergency));
    guard.runEmergency();
    EXPECT_EQ(g_log, "reset! modes! ");
    guard.run();
    EXPECT_EQ(g_log, "reset! modes! ");
}

TEST_F(TerminalGuardTest, ACrashDuringTheNormalRunFinishesTheRest) {
    ASSERT_TRUE(guard.add(undoInterruptedByCrash));
    guard.run();
    // The emergency run inside the newest step skips pipe and undoes modes; back in run(), nothing
    // is left, so "modes " does not follow.
    EXPECT_EQ(g_log, "interrupted modes! ");
}

TEST_F(TerminalGuardTest, AFailedSetUpUndoesWhatWasDone) {
    // Only the steps taken so far are on the list.
    guard.run();
    EXPECT_EQ(g_log, "pipe modes ");
}

TEST_F(TerminalGuardTest, RefusesStepsBeyondItsCapacityAndIsReusable) {
    // Starts at the two steps from SetUp, so six more are accepted and the seventh is refused.
    int added = guard.pending();
    while (guard.add(undoDescription)) ++added;
    EXPECT_EQ(added, 8);
    guard.run();
    g_log.clear();
    EXPECT_TRUE(guard.add(undoPipe));
    guard.run();
    EXPECT_EQ(g_log, "pipe ");
}

}  // namespace
