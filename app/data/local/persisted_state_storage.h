#pragma once

#include "platform/state_storage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class Box;
class SecretProtector;

// The persisted state of the state machines: one key-value box in the user's Documents folder,
// one entry per state machine under its type name. Entries carry passwords (the SIP account, the
// MQTT configuration, the signed-in user), so each value is stored protected: the sealed bytes of
// the entry's JSON text, as a byte list. An entry found unprotected (a plain map written by an
// earlier build) is read unchanged and written protected at its next change. Readers and writers
// above the storage see plain JSON objects. A write of the text that an entry holds already (as
// this storage read or wrote it last) is skipped: the state machines write their state back when
// they start and again for states that store the same values.
class PersistedStateStorage final : public StateStorage
{
public:
    static constexpr const char *boxName = "ZaraState";

    // Opens the storage's box in `folder`, sealing under `protector`; fails as Box::open does. The
    // box closes when the storage goes (a box handed to the constructor stays open).
    static QCoro::Task<std::shared_ptr<PersistedStateStorage>> open(QString folder,
                                                                    SecretProtector &protector);
    PersistedStateStorage(std::shared_ptr<Box> box, SecretProtector &protector);
    ~PersistedStateStorage() override;

    std::optional<nlohmann::json> read(const QString &key) const override;
    // The sealed bytes are copied here; the job opens and parses them (the protector must outlive
    // it).
    EntryReader readLater(const QString &key) const override;
    // Writes go to the box's queue; a failure reaches the guarded zone. A value that cannot be
    // protected is not written at all.
    void write(const QString &key, const nlohmann::json &value) override;
    // The text is sealed as it is, without reading it back.
    void writeText(const QString &key, const std::string &text) override;
    // Sealed and encoded as the box's frame on the calling thread; only queued for the file by
    // writePrepared().
    std::shared_ptr<PreparedText> prepareText(const QString &key, std::string text) const override;
    void writePrepared(const QString &key, std::shared_ptr<PreparedText> prepared) override;
    void remove(const QString &key) override;
    void clear() override;

    // Completes when every write issued so far has reached the file.
    QCoro::Task<> flush();
    // Writes what is pending, then drops replaced and deleted entries from the file.
    QCoro::Task<> purge();
    Box &box() const { return *m_box; }

private:
    // What an entry was last seen to hold: the digest of its text and the size of its sealed
    // bytes (an entry that another writer replaced or deleted is no longer taken for it).
    struct Known
    {
        QByteArray digest;
        qsizetype sealedSize = 0;
    };
    bool holds(const QString &key, const QByteArray &digest) const;

    std::shared_ptr<Box> m_box;
    SecretProtector &m_protector;
    mutable QHash<QString, Known> m_known;
    bool m_closesBox = false;
};

} // namespace zara
