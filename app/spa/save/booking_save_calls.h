#pragma once

#include "spa/save/booking_update_repository.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara::spa {

// What the spa screens ask of the server themselves, and nothing more: a booking created, and a
// booking's values saved. Failures reach the caller unchanged.
class BookingSaveCalls
{
public:
    virtual ~BookingSaveCalls() = default;

    virtual QCoro::Task<save::BookingUpdateModel> createBooking(BookingSaveInput input) = 0;
    virtual QCoro::Task<save::BookingUpdateModel>
    updateBookingSpaAll(BookingSaveInput input, BookingUpdateInput update) = 0;
};

// The screens' calls over the feature's save API, as the shell hands them in.
class RepositoryBookingSaveCalls final : public BookingSaveCalls
{
public:
    explicit RepositoryBookingSaveCalls(std::shared_ptr<BookingUpdateRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<save::BookingUpdateModel> createBooking(BookingSaveInput input) override
    {
        return m_repository->createBooking(std::move(input));
    }
    QCoro::Task<save::BookingUpdateModel> updateBookingSpaAll(BookingSaveInput input,
                                                              BookingUpdateInput update) override
    {
        return m_repository->updateBookingSpaAll(std::move(input), std::move(update));
    }

    // None without a repository.
    static std::shared_ptr<BookingSaveCalls>
    over(std::shared_ptr<BookingUpdateRepository> repository)
    {
        if (!repository)
            return nullptr;
        return std::make_shared<RepositoryBookingSaveCalls>(std::move(repository));
    }

private:
    std::shared_ptr<BookingUpdateRepository> m_repository;
};

} // namespace zara::spa
