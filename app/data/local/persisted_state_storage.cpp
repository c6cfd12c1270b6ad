#include "data/local/persisted_state_storage.h"

#include "platform/guarded_zone.h"
#include "platform/secure/secret_protector.h"
#include "platform/store/box.h"

#include <QDebug>

namespace zara {

namespace {

const QString where = QStringLiteral("PersistedStateStorage");

std::optional<nlohmann::json> parseJson(const QByteArray &text)
{
    auto parsed =
        nlohmann::json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

} // namespace

QCoro::Task<std::shared_ptr<PersistedStateStorage>>
PersistedStateStorage::open(QString folder, SecretProtector &protector)
{
    auto box = Box::open(folder, QString::fromLatin1(boxName));
    co_return std::make_shared<PersistedStateStorage>(std::move(box), protector);
}

PersistedStateStorage::PersistedStateStorage(std::shared_ptr<Box> box, SecretProtector &protector)
    : m_box(std::move(box))
    , m_protector(protector)
{
}

PersistedStateStorage::~PersistedStateStorage() = default;

std::optional<nlohmann::json> PersistedStateStorage::read(const QString &key) const
{
    const nlohmann::json *stored = m_box->get(key);
    if (!stored || stored->is_null())
        return std::nullopt;
    if (!stored->is_binary())
        return *stored; // an unprotected entry of an earlier build
    const auto &bytes = stored->get_binary();
    const QByteArray sealed(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    if (auto plain = m_protector.unprotect(sealed))
        return parseJson(*plain);
    return parseJson(sealed); // not sealed: its bytes read as plain JSON text, if they are
}

void PersistedStateStorage::write(const QString &key, const nlohmann::json &value)
{
    std::string text;
    try {
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        GuardedZone::report(std::current_exception(), where);
        return;
    }
    writeText(key, text);
}

void PersistedStateStorage::writeText(const QString &key, const std::string &text)
{
    QByteArray sealed;
    try {
        sealed = m_protector.protect(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
    } catch (...) {
        GuardedZone::report(std::current_exception(), where);
        return;
    }
    auto bytes =
        nlohmann::json::binary(std::vector<std::uint8_t>(sealed.constBegin(), sealed.constEnd()));
    // The sealed bytes move into the box: a long list's entry is several megabytes.
    spawn(
        [box = m_box, key, bytes = std::move(bytes)]() mutable -> QCoro::Task<> {
            auto putting = box->put(key, std::move(bytes));
            co_await putting;
        },
        where);
}

void PersistedStateStorage::remove(const QString &key)
{
    spawn([box = m_box, key]() -> QCoro::Task<> { co_await box->remove(key); }, where);
}

void PersistedStateStorage::clear()
{
    spawn([box = m_box]() -> QCoro::Task<> { co_await box->clear(); }, where);
}

QCoro::Task<> PersistedStateStorage::flush()
{
    co_await m_box->flush();
}

QCoro::Task<> PersistedStateStorage::purge()
{
    co_await m_box->compactNow();
}

} // namespace zara
