/*
 * Checks that the container returns the very pointer bound for a type, null for an unbound one,
 * and that a repeated binding logs one error and changes nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/di/Container.h"
#include "platform/log/Log.h"

namespace {

struct Record {
    int value = 0;
};

TEST(Container, ResolvesWhatWasBoundByItsExactType) {
    Container container;
    Record record{4};
    std::vector<Record*> list{&record};
    container.BindInstance<Record>(&record);
    container.BindInstance<std::vector<Record*>>(&list);
    EXPECT_EQ(container.Resolve<Record>(), &record);
    // The vector is a type of its own: holding Record pointers does not make it answer for Record.
    EXPECT_EQ(container.Resolve<std::vector<Record*>>(), &list);
    EXPECT_EQ(container.Resolve<int>(), nullptr);  // unbound: no record, no action
}

TEST(Container, ASecondBindingOfOneTypeIsAnErrorAndTheFirstStays) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Container container;
    Record first, second;
    container.BindInstance<Record>(&first);
    container.BindInstance<Record>(&second);
    EXPECT_EQ(container.Resolve<Record>(), &first);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
}

}  // namespace
