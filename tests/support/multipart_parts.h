#pragma once

#include "support/fake_backend.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace zara::test {

// One part of a multipart/form-data body as the fake backend received it.
struct FormPart
{
    QByteArray name;
    std::optional<QByteArray> fileName; // file parts only
    QByteArray contentType;
    QByteArray body;
};

// The parts of a captured multipart/form-data body, in the order they were sent; none when the
// request is not multipart.
QList<FormPart> formParts(const CapturedRequest &request);

} // namespace zara::test
