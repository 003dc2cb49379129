#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "reading_sweep.h"

namespace {

// Every value against every maximum: 2^32 readings, shared among the cores.
TEST(OctaneReadingLongSweep, EveryValueAndMaximumMatchesTheExactReference)
{
    using Limits = std::numeric_limits<std::int16_t>;
    std::atomic<int> next{Limits::min()};
    std::mutex lock;
    std::vector<std::string> failures;
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < std::max(1U, std::thread::hardware_concurrency()); ++i) {
        workers.emplace_back([&] {
            for (int m = next++; m <= Limits::max(); m = next++) {
                if (std::string failure = sweepMaximum(static_cast<std::int16_t>(m)); !failure.empty()) {
                    const std::scoped_lock guard(lock);
                    failures.push_back(std::move(failure));
                }
            }
        });
    }
    workers.clear();
    EXPECT_TRUE(failures.empty()) << failures.size() << " maxima fail; one: " << failures.front();
}

} // namespace
