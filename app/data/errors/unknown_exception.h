#pragma once

#include "data/errors/app_exception.h"

namespace zara {

// Any failure that is neither a missing connection nor a rejected answer: a bad certificate, a
// cancelled request, a malformed answer, a missing result, anything else.
class UnknownException final : public AppException
{
public:
    using AppException::AppException;
};

} // namespace zara
