/*
 * Moves the task filter between three shapes: the variant map handed in and out, the typed values
 * that can be edited, and query entries. fromMap and toMap mirror each other key by key, so a
 * criterion added to one needs its branch in the other. Plain fields count as unset at -1 or empty
 * text and then get no key. Both working-hours methods write one three-way value, so the two kinds
 * can't be held together. taskFilterQuery reads the map itself, which lets keys that fromMap skips
 * still reach the query.
 */
#include "tasks/screens/task_filter_values.h"

#include "data/utils/filter_map.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zara::tasks {

namespace {

// Text that ends before the wanted position gives an empty piece, which fails the conversion and
// clears ok, so a short text needs no length check beforehand.
int digitsAt(const QString &text, int from, int count, bool *ok)
{
    return text.mid(from, count).toInt(ok, 10);
}

// A JSON document holds an array or object at its top, not a bare value, so the value travels
// inside a one-element array: 5 is written as [5], parsed, and taken out again at index 0.
nlohmann::json jsonOf(const QVariant &value)
{
    const QByteArray text = QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson();
    return nlohmann::json::parse(text.toStdString()).at(0);
}

} // namespace

// The list is built on the first call and shared afterwards. Its order matters because a
// QVariantMap iterates sorted by key and can't keep an order of its own.
const QStringList &TaskFilterValues::keyOrder()
{
    static const QStringList keys = {
        QStringLiteral("id_process_unit"),    QStringLiteral("id_receiver"),
        QStringLiteral("id_store"),           QStringLiteral("time_filter"),
        QStringLiteral("ids_status"),         QStringLiteral("id_customer"),
        QStringLiteral("customer_name"),      QStringLiteral("customer_phone"),
        QStringLiteral("ids_follower"),       QStringLiteral("note"),
        QStringLiteral("ids_creator"),        QStringLiteral("priority"),
        QStringLiteral("feedback_related"),   QStringLiteral("feedback_related_name"),
        QStringLiteral("complete_from_date"), QStringLiteral("complete_to_date"),
        QStringLiteral("export_from_date"),   QStringLiteral("export_to_date"),
        QStringLiteral("work_hour")};
    return keys;
}

std::optional<QDate> TaskFilterValues::dateOf(const QString &text)
{
    bool yearOk = false;
    bool monthOk = false;
    bool dayOk = false;
    // "2024-05-09" gives 2024 from position 0, 5 from position 5 and 9 from position 8. The
    // separators are not looked at, and text after the tenth character is ignored.
    const int year = digitsAt(text, 0, 4, &yearOk);
    const int month = digitsAt(text, 5, 2, &monthOk);
    const int day = digitsAt(text, 8, 2, &dayOk);
    const QDate date(year, month, day);
    // isValid rejects numbers that read well but form no day, such as 2024-02-30.
    if (!yearOk || !monthOk || !dayOk || !date.isValid())
        return std::nullopt;
    return date;
}

TaskFilterValues TaskFilterValues::fromMap(const QVariantMap &map)
{
    TaskFilterValues v;
    // Three keys describe the customer, and whichever comes first creates it, so the result
    // doesn't depend on their order and a name alone is enough.
    const auto customer = [&v]() -> customers::Customer & {
        if (!v.customer)
            v.customer = customers::Customer{};
        return *v.customer;
    };
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString &key = it.key();
        const QVariant &value = it.value();
        if (key == QLatin1String("id_store"))
            v.storeId = value.toInt();
        else if (key == QLatin1String("id_process_unit"))
            v.processUnitId = value.toInt();
        else if (key == QLatin1String("id_receiver"))
            v.receiverId = value.toInt();
        else if (key == QLatin1String("time_filter"))
            v.period = value.toString();
        else if (key == QLatin1String("note"))
            v.content = value.toString();
        else if (key == QLatin1String("ids_status"))
            v.statusIds = FilterMap::idsOf(value);
        else if (key == QLatin1String("ids_follower"))
            v.followerIds = FilterMap::idsOf(value);
        else if (key == QLatin1String("ids_creator"))
            v.assignerIds = FilterMap::idsOf(value);
        else if (key == QLatin1String("priority"))
            v.priorityIds = FilterMap::idsOf(value);
        else if (key == QLatin1String("id_customer"))
            customer().id = value.toInt();
        else if (key == QLatin1String("customer_name"))
            customer().name = value.toString();
        else if (key == QLatin1String("customer_phone"))
            customer().phone = {value.toString()};
        else if (key == QLatin1String("complete_from_date"))
            v.deadlineFrom = value.toString();
        else if (key == QLatin1String("complete_to_date"))
            v.deadlineTo = value.toString();
        else if (key == QLatin1String("export_from_date"))
            v.startFrom = value.toString();
        else if (key == QLatin1String("export_to_date"))
            v.startTo = value.toString();
        else if (key == QLatin1String("work_hour"))
            v.overtime = value.toInt() == 1;
        else if (key == QLatin1String("feedback_related")) {
            // The id key decides whether there is a ticket. The name is looked up directly, so it
            // is ready whichever key the loop meets first; a name without an id creates no ticket.
            tickets::Ticket ticket;
            ticket.id = value.toInt();
            ticket.info.name = map.value(QStringLiteral("feedback_related_name")).toString();
            v.ticket = ticket;
        }
    }
    return v;
}

QVariantMap TaskFilterValues::toMap() const
{
    QVariantMap map;
    if (processUnitId != -1)
        map.insert(QStringLiteral("id_process_unit"), processUnitId);
    if (receiverId != -1)
        map.insert(QStringLiteral("id_receiver"), receiverId);
    if (storeId != -1)
        map.insert(QStringLiteral("id_store"), storeId);
    if (!period.isEmpty())
        map.insert(QStringLiteral("time_filter"), period);
    FilterMap::putIds(map, QStringLiteral("ids_status"), statusIds);
    if (customer) {
        // The name is written even when empty, so a customer without an id still comes back from
        // fromMap as a customer. Only the first phone is carried over.
        if (customer->id != -1)
            map.insert(QStringLiteral("id_customer"), customer->id);
        map.insert(QStringLiteral("customer_name"), customer->name);
        if (!customer->phone.isEmpty())
            map.insert(QStringLiteral("customer_phone"), customer->phone.first());
    }
    FilterMap::putIds(map, QStringLiteral("ids_follower"), followerIds);
    if (!content.isEmpty())
        map.insert(QStringLiteral("note"), content);
    FilterMap::putIds(map, QStringLiteral("ids_creator"), assignerIds);
    FilterMap::putIds(map, QStringLiteral("priority"), priorityIds);
    if (ticket) {
        map.insert(QStringLiteral("feedback_related"), ticket->id);
        map.insert(QStringLiteral("feedback_related_name"), ticket->info.name);
    }
    const std::pair<const char *, const QString *> dates[] = {{"complete_from_date", &deadlineFrom},
                                                              {"complete_to_date", &deadlineTo},
                                                              {"export_from_date", &startFrom},
                                                              {"export_to_date", &startTo}};
    for (const auto &[key, text] : dates) {
        if (!text->isEmpty())
            map.insert(QString::fromLatin1(key), *text);
    }
    // This tests whether a kind was chosen at all, not which one: standard hours hold false and
    // must still be written as 0.
    if (overtime)
        map.insert(QStringLiteral("work_hour"), *overtime ? 1 : 0);
    return map;
}

// Unticking clears only this box's own kind. After tickStandardHours(true) the value is false, so
// a following tickOvertime(false) finds no true and leaves standard hours chosen.
void TaskFilterValues::tickOvertime(bool ticked)
{
    if (ticked)
        overtime = true;
    else if (overtime == true)
        overtime.reset();
}

void TaskFilterValues::tickStandardHours(bool ticked)
{
    // With no kind chosen the value equals neither true nor false, so unticking changes nothing.
    if (ticked)
        overtime = false;
    else if (overtime == false)
        overtime.reset();
}

QueryParams taskFilterQuery(const QVariantMap &filter)
{
    QueryParams query;
    for (const QString &key : TaskFilterValues::keyOrder()) {
        // Without the contains test, an absent key would yield an invalid variant and be set as a
        // null entry.
        if (filter.contains(key))
            query.set(key, jsonOf(filter.value(key)));
    }
    for (auto it = filter.cbegin(); it != filter.cend(); ++it) {
        // Skipping known keys keeps the first pass's order. A map with "work_hour", "id_store" and
        // "abc" is set as "id_store", "work_hour", "abc".
        if (!TaskFilterValues::keyOrder().contains(it.key()))
            query.set(it.key(), jsonOf(it.value()));
    }
    return query;
}

} // namespace zara::tasks
