#pragma once

#include "data/errors/app_exception.h"

namespace zara {

// No exchange with the server came about: a connect, send or receive time-out, or a connection
// error (refused, reset, host not found).
class NoConnectionException final : public AppException
{
public:
    using AppException::AppException;
};

} // namespace zara
