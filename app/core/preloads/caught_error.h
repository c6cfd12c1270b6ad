#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace zara {

// The failure a handler caught, carried by an error state. Two errors are equal only when they
// are the same caught exception, so every new failure makes a new state.
struct CaughtError
{
    std::exception_ptr error;

    // The application error's kind and message (for debug lines and toasts' details).
    QString text() const;
    // A copy of the error as E, or none when it is something else.
    template <typename E> std::optional<E> as() const
    {
        if (!error)
            return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E &e) {
            return e;
        } catch (...) {
            return std::nullopt;
        }
    }

    bool operator==(const CaughtError &other) const { return error == other.error; }
};

} // namespace zara
