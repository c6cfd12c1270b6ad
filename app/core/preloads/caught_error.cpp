/*
 * Describes a caught exception by rethrowing it and matching its type.
 */
#include "core/preloads/caught_error.h"

#include "data/errors/network_exception.h"
#include "data/errors/no_connection_exception.h"
#include "data/errors/unknown_exception.h"

namespace zara {

QString CaughtError::text() const
{
    // Rethrowing a null exception_ptr is undefined behaviour, so the empty case is answered first.
    if (!error)
        return QStringLiteral("none");
    // Handlers are tried from top to bottom: the application errors have to stay above
    // std::exception, which would otherwise take those that derive from it.
    try {
        std::rethrow_exception(error);
    } catch (const NetworkException &e) {
        return QStringLiteral("NetworkException(%1, %2)").arg(toText(e.type()), e.message());
    } catch (const NoConnectionException &) {
        return QStringLiteral("NoConnectionException");
    } catch (const UnknownException &) {
        return QStringLiteral("UnknownException");
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace zara
