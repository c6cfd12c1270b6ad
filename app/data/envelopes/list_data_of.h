#pragma once

#include "data/envelopes/base_list_response.h"

#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <string>

namespace zara {

// What an option-list answer without data gives: a failure, or an empty list.
enum class MissingListData { Fails, IsEmpty };

// The data list of the option-list answer that request brings; `what` names the list in the
// failure of an answer without data.
template <typename T>
QCoro::Task<QList<T>> listDataOf(QCoro::Task<BaseListResponse<T>> request, MissingListData rule,
                                 std::string what)
{
    BaseListResponse<T> answer = co_await request;
    if (!answer.data && rule == MissingListData::Fails)
        throw std::runtime_error("The " + what + " answer carries no data");
    QList<T> list = answer.data.value_or(QList<T>());
    co_return list;
}

} // namespace zara
