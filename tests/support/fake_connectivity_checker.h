#pragma once

#include "platform/connectivity/connectivity_checker.h"

namespace zara::test {

// Answers what the test sets and counts the questions.
class FakeConnectivityChecker final : public ConnectivityChecker
{
public:
    explicit FakeConnectivityChecker(bool connected = true)
        : connected(connected)
    {
    }

    QCoro::Task<bool> hasConnection() override
    {
        ++checks;
        co_return connected;
    }

    bool connected;
    int checks = 0;
};

} // namespace zara::test
