/*
 * Keeps JSON values sealed in a box. A write turns the value into text, hashes and seals it,
 * encodes it as a box frame and queues that frame; a read goes the other way and falls back to
 * plain JSON for bytes that are not sealed. read() and writePrepared() record the digest and
 * sealed size of each entry in m_known, and later writes compare against it to skip a text the
 * entry already holds. readLater() and prepareText() leave m_known alone.
 */
#include "data/local/persisted_state_storage.h"

#include "platform/guarded_zone.h"
#include "platform/secure/secret_protector.h"
#include "platform/store/box.h"

#include <QCryptographicHash>
#include <QDebug>

namespace zara {

namespace {

const QString where = QStringLiteral("PersistedStateStorage");

std::optional<nlohmann::json> parseJson(const QByteArray &text)
{
    // The last argument turns parse exceptions off: malformed text comes back as a discarded value
    // and ends as no entry.
    auto parsed =
        nlohmann::json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

// The entry of sealed bytes: opened and parsed, or, when they are not sealed, read as plain JSON
// text if they are. `opened`, when given, receives the text of a sealed entry.
std::optional<nlohmann::json> openSealed(SecretProtector &protector, const QByteArray &sealed,
                                         std::optional<QByteArray> *opened = nullptr)
{
    if (auto plain = protector.unprotect(sealed)) {
        if (opened)
            *opened = *plain;
        // Once unsealing succeeds, its text alone decides: if it is not valid JSON the result is
        // no value, with no second try on the raw bytes.
        return parseJson(*plain);
    }
    // This path leaves `opened` unset, so read() records nothing for the entry. If it did, a write
    // of the same text would be skipped and the entry would stay unsealed.
    return parseJson(sealed);
}

QByteArray digestOf(const char *text, qsizetype size)
{
    return QCryptographicHash::hash(QByteArrayView(text, size), QCryptographicHash::Sha256);
}

} // namespace

QCoro::Task<std::shared_ptr<PersistedStateStorage>>
PersistedStateStorage::open(QString folder, SecretProtector &protector)
{
    auto box = Box::open(folder, QString::fromLatin1(boxName));
    auto storage = std::make_shared<PersistedStateStorage>(std::move(box), protector);
    storage->m_closesBox = true;
    co_return storage;
}

PersistedStateStorage::PersistedStateStorage(std::shared_ptr<Box> box, SecretProtector &protector)
    : m_box(std::move(box))
    , m_protector(protector)
{
}

PersistedStateStorage::~PersistedStateStorage()
{
    // A box this storage opened closes with it: what was written is on file and the box may be
    // opened again at once, even while a write's completion has not come back yet.
    if (m_closesBox)
        m_box->close();
}

std::optional<nlohmann::json> PersistedStateStorage::read(const QString &key) const
{
    const nlohmann::json *stored = m_box->get(key);
    if (!stored || stored->is_null())
        return std::nullopt;
    if (!stored->is_binary())
        return *stored; // an unprotected entry of an earlier build
    const auto &bytes = stored->get_binary();
    const QByteArray sealed(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    std::optional<QByteArray> text;
    auto value = openSealed(m_protector, sealed, &text);
    // The digest covers the text exactly as stored, so a later write is skipped only if it
    // produces the same bytes, not merely an equivalent value.
    if (value && text)
        m_known.insert(key, Known{digestOf(text->constData(), text->size()), sealed.size()});
    return value;
}

// True when the digest matches the last recorded text and the box still has a binary entry of the
// recorded size. A key with no record is not held, so its first write goes through.
bool PersistedStateStorage::holds(const QString &key, const QByteArray &digest) const
{
    const auto known = m_known.constFind(key);
    if (known == m_known.constEnd() || known->digest != digest)
        return false;
    const nlohmann::json *stored = m_box->get(key);
    return stored && stored->is_binary() &&
           qsizetype(stored->get_binary().size()) == known->sealedSize;
}

// The lookup happens now, while unsealing and parsing wait for the returned job. The job owns its
// data and touches neither m_box nor m_known, so the box may change before it runs. A null pointer
// from the job means the entry is absent, null or unreadable.
StateStorage::EntryReader PersistedStateStorage::readLater(const QString &key) const
{
    const nlohmann::json *stored = m_box->get(key);
    if (!stored || stored->is_null())
        return [] { return std::shared_ptr<const nlohmann::json>(); };
    if (!stored->is_binary()) {
        auto plain = std::make_shared<const nlohmann::json>(*stored);
        return [plain] { return plain; };
    }
    const auto &bytes = stored->get_binary();
    QByteArray sealed(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    return [&protector = m_protector, sealed]() -> std::shared_ptr<const nlohmann::json> {
        std::optional<nlohmann::json> value = openSealed(protector, sealed);
        if (!value)
            return nullptr;
        return std::make_shared<const nlohmann::json>(std::move(*value));
    };
}

void PersistedStateStorage::write(const QString &key, const nlohmann::json &value)
{
    std::string text;
    try {
        // Invalid UTF-8 is replaced instead of throwing, so one bad string does not lose the whole
        // entry. Objects keep their keys sorted, so the same content gives the same text, and the
        // same digest, whatever order the keys were set in.
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        GuardedZone::report(std::current_exception(), where);
        return;
    }
    writeText(key, text);
}

namespace {

// A text sealed and encoded as the frame of its entry.
struct SealedText final : StateStorage::PreparedText
{
    SealedText(Box::EncodedPut put, QByteArray digest, qsizetype sealedSize)
        : put(std::move(put))
        , digest(std::move(digest))
        , sealedSize(sealedSize)
    {
    }
    Box::EncodedPut put;
    QByteArray digest; // of the text
    qsizetype sealedSize;
};

std::shared_ptr<SealedText> sealText(SecretProtector &protector, const QString &key,
                                     const std::string &text, QByteArray digest)
{
    // The wrapper shares the memory of `text` instead of copying it, which holds because `text`
    // outlives this function.
    const QByteArray sealed =
        protector.protect(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
    auto bytes =
        nlohmann::json::binary(std::vector<std::uint8_t>(sealed.constBegin(), sealed.constEnd()));
    // The recorded size is that of the sealed bytes and not of the frame, since holds() compares
    // it with the binary entry in the box.
    return std::make_shared<SealedText>(Box::encodePut(BoxKey(key), std::move(bytes)),
                                        std::move(digest), sealed.size());
}

} // namespace

std::shared_ptr<StateStorage::PreparedText>
PersistedStateStorage::prepareText(const QString &key, std::string text) const
{
    // No comparison with m_known is made here, so even an unchanged text is sealed;
    // writePrepared() decides whether to store it. A sealing failure passes to the caller, unlike
    // in writeText().
    QByteArray digest = digestOf(text.data(), qsizetype(text.size()));
    return sealText(m_protector, key, text, std::move(digest));
}

void PersistedStateStorage::writePrepared(const QString &key,
                                          std::shared_ptr<PreparedText> prepared)
{
    // A null pointer or a text prepared by another kind of storage has no sealed frame and takes
    // the base class's path.
    auto *sealed = dynamic_cast<SealedText *>(prepared.get());
    if (!sealed) {
        StateStorage::writePrepared(key, std::move(prepared));
        return;
    }
    // Needed although writeText() has checked already: a text from prepareText() arrives
    // unchecked, and the entry may have changed since it was sealed.
    if (holds(key, sealed->digest))
        return;
    // Replacing the record here keeps quick changes apart: for the writes A, B, A the third is
    // compared with B and so goes to the box.
    m_known.insert(key, Known{sealed->digest, sealed->sealedSize});
    // The sealed bytes and their frame move into the box: a long list's entry is megabytes.
    spawn(
        [box = m_box, put = std::move(sealed->put)]() mutable -> QCoro::Task<> {
            // The coroutine works on its own shared pointer to the box and not on the storage,
            // which may be gone by the time the put completes.
            auto putting = box->put(std::move(put));
            co_await putting;
        },
        where);
}

void PersistedStateStorage::writeText(const QString &key, const std::string &text)
{
    QByteArray digest = digestOf(text.data(), qsizetype(text.size()));
    // Checked before sealing, so an unchanged text costs only its digest.
    if (holds(key, digest))
        return;
    std::shared_ptr<PreparedText> prepared;
    try {
        prepared = sealText(m_protector, key, text, std::move(digest));
    } catch (...) {
        // After a failed sealing both the old entry and its record stay as they were, so a later
        // write of the same text is tried again.
        GuardedZone::report(std::current_exception(), where);
        return;
    }
    writePrepared(key, std::move(prepared));
}

void PersistedStateStorage::remove(const QString &key)
{
    // Without this the record would outlive the entry it describes.
    m_known.remove(key);
    spawn([box = m_box, key]() -> QCoro::Task<> { co_await box->remove(key); }, where);
}

void PersistedStateStorage::clear()
{
    m_known.clear();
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
