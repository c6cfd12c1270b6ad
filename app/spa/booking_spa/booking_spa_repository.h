#pragma once

namespace zara::spa {

// The booking state record's repository: it offers no operation, so nothing is ever created
// through it.
class BookingSpaRepository
{
public:
    virtual ~BookingSpaRepository() = default;
};

class BookingSpaRepositoryImp final : public BookingSpaRepository
{
};

} // namespace zara::spa
