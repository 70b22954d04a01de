// Reading ahead in order on a thread of its own: a result taken is the one
// the read gives, wherever it ran; one not begun is read by the taker at once,
// or by the reader in its turn when awaited;
// letting the reader go stops the read under way.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/OrderedReader.h"

namespace {

struct Result {
    std::string text;
    std::thread::id by;
};

TEST(OrderedReader, TakesWhatTheReadGivesReadingWhatIsNotBegunOnTheTakersThread) {
    std::atomic<bool> begun{false}, release{false};
    engine::OrderedReader<Result> reader([&](const std::string& name, const std::atomic<bool>*) {
        if (name == "first") {
            begun = true;
            while (!release) std::this_thread::yield();  // holds the reader until the test lets go
        }
        return Result{"read " + name, std::this_thread::get_id()};
    });
    reader.Queue("first");
    reader.Queue("second");
    reader.Queue("second");  // once is enough
    EXPECT_TRUE(reader.Has("second"));
    EXPECT_FALSE(reader.Has("third"));
    while (!begun) std::this_thread::yield();
    EXPECT_FALSE(reader.Done("first"));

    // The reader is held in "first": "second" is not begun, so the taker reads it.
    Result second = reader.Take("second");
    EXPECT_EQ(second.text, "read second");
    EXPECT_EQ(second.by, std::this_thread::get_id());
    EXPECT_FALSE(reader.Has("second")) << "taken means forgotten";

    reader.Queue("third");
    release = true;
    Result first = reader.Take("first");  // waits for the reader
    EXPECT_EQ(first.text, "read first");
    EXPECT_NE(first.by, std::this_thread::get_id());
    // Awaited, one not begun is read by the reader all the same.
    Result third = reader.Await("third");
    EXPECT_EQ(third.text, "read third");
    EXPECT_NE(third.by, std::this_thread::get_id());
    EXPECT_FALSE(reader.Has("third"));
}

TEST(OrderedReader, ANameQueuedFirstIsReadNextAfterTheReadUnderWay) {
    std::atomic<bool> begun{false}, release{false};
    std::vector<std::string> order;  // written by the reader alone
    engine::OrderedReader<int> reader([&](const std::string& name, const std::atomic<bool>*) {
        if (name == "held") {
            begun = true;
            while (!release) std::this_thread::yield();
        }
        order.push_back(name);
        return 0;
    });
    reader.Queue("held");
    while (!begun) std::this_thread::yield();
    for (const char* name : {"a", "b", "c"}) reader.Queue(name);
    reader.QueueFirst("c");     // moved to the front
    reader.QueueFirst("d");     // new, at the front
    reader.QueueFirst("held");  // under way: stays so
    release = true;
    reader.WaitForAll();
    EXPECT_EQ(order, (std::vector<std::string>{"held", "d", "c", "a", "b"}));
}

TEST(OrderedReader, LettingTheReaderGoStopsTheReadUnderWay) {
    std::atomic<bool> begun{false}, stopped{false};
    {
        engine::OrderedReader<int> reader([&](const std::string&, const std::atomic<bool>* cancel) {
            begun = true;
            while (!*cancel) std::this_thread::yield();
            stopped = true;
            return 0;
        });
        reader.Queue("endless");
        reader.Queue("never begun");
        while (!begun) std::this_thread::yield();
    }
    EXPECT_TRUE(stopped);
}

}  // namespace
