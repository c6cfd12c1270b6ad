#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace zara {

// No state storage has been set up: the persisted state cannot be read.
class StateStorageNotFound : public std::runtime_error
{
public:
    StateStorageNotFound()
        : std::runtime_error("state storage not found")
    {
    }
};

// Where state machines keep their state between runs: one JSON object per machine, under the
// machine's type name. The application's implementation is a protected box file; tests may use
// MemoryStateStorage.
class StateStorage
{
public:
    virtual ~StateStorage() = default;
    virtual std::optional<nlohmann::json> read(const QString &key) const = 0;
    // A job that gives the entry under key as read() does (null when there is none, or when it
    // does not read), for a large entry read on a worker thread rather than this one. The job
    // holds what it needs, never the storage. The default reads the entry now and only hands it
    // over.
    using EntryReader = std::function<std::shared_ptr<const nlohmann::json>()>;
    virtual EntryReader readLater(const QString &key) const;
    virtual void write(const QString &key, const nlohmann::json &value) = 0;
    // Writes a value given as its JSON text (as nlohmann::json::dump gives it), for large states
    // written straight to text. The default reads the text back and writes that.
    virtual void writeText(const QString &key, const std::string &text)
    {
        write(key, nlohmann::json::parse(text));
    }
    // A text made ready to be stored, on any thread (a long state's text is sealed and encoded
    // on the worker that made it), and then written by writePrepared() on this storage's thread,
    // as writeText() would have written it. prepareText() touches nothing that the storage's
    // thread changes; it throws what writeText() would report. The default keeps the text.
    class PreparedText
    {
    public:
        virtual ~PreparedText() = default;
    };
    virtual std::shared_ptr<PreparedText> prepareText(const QString &key, std::string text) const;
    virtual void writePrepared(const QString &key, std::shared_ptr<PreparedText> prepared);
    virtual void remove(const QString &key) = 0;
    virtual void clear() = 0;

    // The storage that persisting state machines use; set once at start-up before any of
    // them is made.
    static StateStorage *global();
    // The same storage, shared: the module wiring hands it to the state machines it makes.
    static std::shared_ptr<StateStorage> shared();
    static void setGlobal(std::shared_ptr<StateStorage> storage);
};

// A storage that keeps its entries in memory only. An entry is never changed once written (a
// write replaces it), so a reader job shares it rather than copying it.
class MemoryStateStorage final : public StateStorage
{
public:
    std::optional<nlohmann::json> read(const QString &key) const override;
    EntryReader readLater(const QString &key) const override;
    void write(const QString &key, const nlohmann::json &value) override;
    void remove(const QString &key) override;
    void clear() override;

private:
    std::map<QString, std::shared_ptr<const nlohmann::json>> m_entries;
};

} // namespace zara
