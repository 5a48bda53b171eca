/*
 * Pins down when an event calls its handlers. They run in subscription order, and a raise works
 * from the handlers present when it began, so changes made by a handler count from the next raise
 * on, nested ones included. A Subscription keeps its handler attached until it is reset or
 * destroyed; moving it hands that role on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/Event.h"

namespace {

TEST(Event, RaiseWithoutSubscribersDoesNothing) {
    Event<int, bool> event{"Test.Nothing"};
    event.Raise(1, true);
    EXPECT_EQ(event.handlerCount(), 0u);
}

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> event{"Test.Order"};
    std::vector<std::string> calls;
    Subscription a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Subscription b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, DroppedSubscriptionUnsubscribes) {
    Event<> event{"Test.Drop"};
    int calls = 0;
    {
        Subscription s = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.handlerCount(), 0u);
}

TEST(Event, MovedSubscriptionStaysSubscribed) {
    Event<> event{"Test.Move"};
    int calls = 0;
    Subscription outer;
    {
        Subscription inner = event.Subscribe([&] { ++calls; });
        // The emptied inner is destroyed at the closing brace and must not take the handler with
        // it.
        outer = std::move(inner);
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
    outer.Reset();
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, HandlerSubscribedDuringRaiseIsFirstCalledByTheNextRaise) {
    Event<> event{"Test.SubscribeDuring"};
    int late = 0;
    Subscription lateSubscription;
    Subscription first = event.Subscribe([&] {
        // Without the check, each raise would replace the late subscription with a new one.
        if (!lateSubscription.active()) lateSubscription = event.Subscribe([&] { ++late; });
    });
    event.Raise();
    EXPECT_EQ(late, 0);
    event.Raise();
    EXPECT_EQ(late, 1);
}

TEST(Event, HandlerUnsubscribedDuringRaiseIsStillCalledByThatRaiseOnly) {
    Event<> event{"Test.UnsubscribeDuring"};
    int second = 0;
    // Declared before a, whose handler captures it by reference, but filled after a, so that a
    // runs first and resets b while the raise still has b to call.
    Subscription b;
    Subscription a = event.Subscribe([&] { b.Reset(); });
    b = event.Subscribe([&] { ++second; });
    event.Raise();
    EXPECT_EQ(second, 1);
    event.Raise();
    EXPECT_EQ(second, 1);
}

TEST(Event, NestedRaiseRunsToCompletionBeforeTheOuterGoesOn) {
    Event<> outer{"Test.Outer"};
    Event<> inner{"Test.Inner"};
    std::vector<std::string> calls;
    Subscription o1 = outer.Subscribe([&] {
        calls.push_back("outer1");
        inner.Raise();
    });
    Subscription o2 = outer.Subscribe([&] { calls.push_back("outer2"); });
    Subscription i1 = inner.Subscribe([&] { calls.push_back("inner1"); });
    Subscription i2 = inner.Subscribe([&] { calls.push_back("inner2"); });
    outer.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer2"}));
}

TEST(Event, NestedRaiseOfTheSameEventSkipsWhatWasUnsubscribedBeforeIt) {
    Event<int> event{"Test.Reentrant"};
    std::vector<std::string> calls;
    Subscription b;
    Subscription a = event.Subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // Only depth 0 raises again, which ends the recursion at depth 1.
        if (depth == 0) {
            b.Reset();
            event.Raise(1);
        }
    });
    b = event.Subscribe([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    event.Raise(0);
    // The inner raise began after b left; the outer one began before, so it still calls b.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b0"}));
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> event{"Test.Short"};
        s = event.Subscribe([] {});
    }
    // The event's end has already made the subscription inactive, so the Reset below has nothing
    // left to leave.
    EXPECT_FALSE(s.active());
    s.Reset();
}

TEST(Event, TraceSeesEveryRaiseWithItsArguments) {
    Event<int, bool, std::string, float> event{"Test.Traced"};
    std::vector<std::string> lines;
    // The sink captures the local lines by reference, so it has to be cleared before the test
    // ends. The raise after the clearing must add no line, which keeps the count at 1.
    EventTrace::SetSink([&](std::string_view name, std::string_view args) {
        lines.push_back(std::string(name) + " " + std::string(args));
    });
    event.Raise(3, true, "a\"b", 0.25f);
    EventTrace::SetSink(nullptr);
    event.Raise(4, false, "", 0);
    ASSERT_EQ(lines.size(), 1u);
    // Arguments are listed in brackets, with strings quoted and their inner quotes escaped. 0.25
    // is exact in binary, so its text needs no tolerance.
    EXPECT_EQ(lines[0], R"(Test.Traced [3,true,"a\"b",0.25])");
}

}  // namespace
