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

// The names of parts, in order.
QList<QByteArray> partNames(const QList<FormPart> &parts);
// The body of the first part named name; "<missing>" when there is none.
QByteArray partValue(const QList<FormPart> &parts, const QByteArray &name);

} // namespace zara::test
