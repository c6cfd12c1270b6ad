/*
 * Checks that the test helper await hands back a task's value and rethrows its exception in the
 * caller, for tasks with and without a value.
 */
#include "support/async.h"

#include <gtest/gtest.h>
#include <stdexcept>
namespace {
QCoro::Task<int> fails()
{
    throw std::runtime_error("boom");
    // Never reached, but it makes the function a coroutine, so the exception travels in the task.
    co_return 1;
}
QCoro::Task<int> gives()
{
    co_return 7;
}
QCoro::Task<> failsVoid()
{
    throw std::runtime_error("boom");
    co_return;
}
} // namespace
TEST(Await, ReturnsValuesAndRethrowsFailures)
{
    EXPECT_EQ(zara::test::await(gives()), 7);
    EXPECT_THROW(zara::test::await(fails()), std::runtime_error);
    EXPECT_THROW(zara::test::await(failsVoid()), std::runtime_error);
}
