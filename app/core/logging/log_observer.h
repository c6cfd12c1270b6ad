#pragma once

namespace zara {

struct LogRecord;

// Receives every record of a structured logger, by kind.
class LogObserver
{
public:
    virtual ~LogObserver();
    virtual void onLog(const LogRecord &record) = 0;
    virtual void onError(const LogRecord &record) = 0;
    virtual void onException(const LogRecord &record) = 0;
};

} // namespace zara
