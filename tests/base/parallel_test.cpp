#include "base/parallel.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <latch>
#include <thread>

namespace lumenfold {
namespace {

cpu_set_t CoresOf(pid_t thread) {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  EXPECT_EQ(sched_getaffinity(thread, sizeof(cores), &cores), 0);
  return cores;
}

// The thread on the longest path keeps its core to itself while the rest
// of the process moves to the others, a thread already running as well as
// one started meanwhile; afterwards every thread has all cores again.
TEST(CoreOfItsOwnTest, KeepsTheOtherThreadsOffItsCoreUntilItEnds) {
  const cpu_set_t all = CoresOf(0);
  if (CPU_COUNT(&all) < 2) GTEST_SKIP() << "the process runs on one core";
  pid_t waiting = 0;
  std::latch started(1);
  std::latch checked(1);
  std::latch meanwhileRan(1);
  std::latch restored(1);
  cpu_set_t ofStartedMeanwhile;
  CPU_ZERO(&ofStartedMeanwhile);
  std::jthread other([&] {
    waiting = gettid();
    started.count_down();
    checked.wait();
    // Started by a thread kept off the core: it inherits the same cores.
    std::jthread([&] { ofStartedMeanwhile = CoresOf(0); }).join();
    meanwhileRan.count_down();
    restored.wait();
  });
  started.wait();
  {
    const CoreOfItsOwn core;
    const cpu_set_t own = CoresOf(0);
    ASSERT_EQ(CPU_COUNT(&own), 1);
    const int kept = sched_getcpu();
    EXPECT_TRUE(CPU_ISSET(kept, &own));
    cpu_set_t expectedOthers = all;
    CPU_CLR(kept, &expectedOthers);
    const cpu_set_t others = CoresOf(waiting);
    EXPECT_TRUE(CPU_EQUAL(&others, &expectedOthers));
    checked.count_down();
    meanwhileRan.wait();
    EXPECT_TRUE(CPU_EQUAL(&ofStartedMeanwhile, &expectedOthers));
  }
  const cpu_set_t ownAfter = CoresOf(0);
  const cpu_set_t otherAfter = CoresOf(waiting);
  EXPECT_TRUE(CPU_EQUAL(&ownAfter, &all));
  EXPECT_TRUE(CPU_EQUAL(&otherAfter, &all));
  restored.count_down();
}

// Two overlapping holders (a batch decodes the next photo while the one
// before still decodes), ending in either order, leave every thread with
// all the cores it had.
TEST(CoreOfItsOwnTest, OverlappingHoldersGiveEveryCoreBackInTheEnd) {
  const cpu_set_t all = CoresOf(0);
  if (CPU_COUNT(&all) < 3) GTEST_SKIP() << "the process runs on fewer than three cores";
  for (const bool firstEndsFirst : {true, false}) {
    SCOPED_TRACE(firstEndsFirst ? "the first ends first" : "the second ends first");
    std::latch firstHeld(1);
    std::latch secondHeld(1);
    std::latch firstMayEnd(1);
    std::latch secondMayEnd(1);
    std::latch firstEnded(1);
    std::jthread first([&] {
      {
        const CoreOfItsOwn core;
        firstHeld.count_down();
        firstMayEnd.wait();
      }
      firstEnded.count_down();
      secondMayEnd.wait();  // alive until the end, to be checked
    });
    firstHeld.wait();
    pid_t secondId = 0;
    std::latch secondEnded(1);
    std::latch checked(1);
    // Started while the first holds its core: it starts kept off it.
    std::jthread second([&] {
      secondId = gettid();
      {
        const CoreOfItsOwn core;
        secondHeld.count_down();
        secondMayEnd.wait();
      }
      secondEnded.count_down();
      checked.wait();
    });
    secondHeld.wait();
    if (firstEndsFirst) {
      firstMayEnd.count_down();
      firstEnded.wait();
      secondMayEnd.count_down();
      secondEnded.wait();
    } else {
      secondMayEnd.count_down();
      secondEnded.wait();
      firstMayEnd.count_down();
      firstEnded.wait();
    }
    const cpu_set_t mainAfter = CoresOf(0);
    const cpu_set_t secondAfter = CoresOf(secondId);
    EXPECT_TRUE(CPU_EQUAL(&mainAfter, &all));
    EXPECT_TRUE(CPU_EQUAL(&secondAfter, &all));
    checked.count_down();
  }
}

}  // namespace
}  // namespace lumenfold
