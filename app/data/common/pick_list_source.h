#pragma once

#include "data/models/id_name.h"

#include <QList>
#include <QMetaObject>
#include <functional>

class QObject;

namespace zara {

// A pick list that one feature keeps and another feature's screens offer (the ticket option
// lists' contact channels in the new-customer form, their stores in the task filter). The shell
// hands the keeper's implementation to the screens that need it, so neither feature knows the
// other.
class PickListSource
{
public:
    virtual ~PickListSource() = default;

    // The options as they are now.
    virtual QList<IdName> options() const = 0;
    // Calls changed after every change of the keeper's lists while context lives.
    virtual QMetaObject::Connection listen(QObject *context, std::function<void()> changed) = 0;
    // Asks for the lists once more when their last load failed.
    virtual void reloadIfFailed() = 0;
};

} // namespace zara
