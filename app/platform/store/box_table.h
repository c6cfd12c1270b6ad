#pragma once

#include "platform/store/box_key.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zara {

// The in-memory table of a box: key to value, with open addressing. Values live in a chunked list
// that never moves them, so a reference stays valid until its key is erased or the table is
// cleared; the index holds only a hash tag and a position per slot, which keeps a lookup to one
// or two cache lines (a box replays hundreds of thousands of frames when it opens).
template <class Value> class BoxTable
{
public:
    BoxTable() { clear(); }

    // Sizes the index for `count` keys, so that filling it does not rebuild it.
    void reserve(std::size_t count)
    {
        if (count * 2 > m_slots.size())
            rebuild(capacityFor(count));
    }

    std::size_t size() const { return m_live; }

    Value *find(const BoxKey &key)
    {
        const std::size_t slot = findSlot(key, key.hash());
        return slot == npos ? nullptr : &node(position(m_slots[slot])).value;
    }
    const Value *find(const BoxKey &key) const { return const_cast<BoxTable *>(this)->find(key); }

    // The value of `key`, added (value-initialised) when missing; true when it was added.
    std::pair<Value *, bool> tryEmplace(BoxKey key)
    {
        const std::size_t hash = key.hash();
        if (const std::size_t slot = findSlot(key, hash); slot != npos)
            return {&node(position(m_slots[slot])).value, false};
        if ((m_used + 1) * 2 > m_slots.size())
            rebuild(capacityFor(m_live + 1));
        std::uint32_t at;
        if (!m_free.empty()) {
            at = m_free.back();
            m_free.pop_back();
        } else {
            if (m_count % chunkSize == 0)
                m_chunks.push_back(std::make_unique<Node[]>(chunkSize));
            at = m_count++;
        }
        Node &added = node(at);
        added.key = std::move(key);
        added.live = true;
        place(hash, at);
        ++m_live;
        return {&added.value, true};
    }
    Value &operator[](const BoxKey &key) { return *tryEmplace(key).first; }

    bool erase(const BoxKey &key)
    {
        const std::size_t slot = findSlot(key, key.hash());
        if (slot == npos)
            return false;
        const std::uint32_t at = position(m_slots[slot]);
        m_slots[slot] = tombstone;
        Node &erased = node(at);
        erased.key = BoxKey(std::string());
        erased.value = Value{};
        erased.live = false;
        m_free.push_back(at);
        --m_live;
        return true;
    }

    void clear()
    {
        m_chunks.clear();
        m_count = 0;
        m_free.clear();
        m_slots.assign(minCapacity, empty);
        m_live = 0;
        m_used = 0;
    }

    // Calls f(const BoxKey &, Value &) for every key, in no particular order.
    template <class F> void forEach(F f)
    {
        for (std::uint32_t at = 0; at < m_count; ++at) {
            Node &n = node(at);
            if (n.live)
                f(std::as_const(n.key), n.value);
        }
    }
    template <class F> void forEach(F f) const
    {
        for (std::uint32_t at = 0; at < m_count; ++at) {
            const Node &n = node(at);
            if (n.live)
                f(n.key, n.value);
        }
    }

private:
    struct Node
    {
        BoxKey key{std::string()};
        Value value{};
        bool live = false;
    };
    static constexpr std::uint32_t chunkSize = 256;

    Node &node(std::uint32_t at) { return m_chunks[at / chunkSize][at % chunkSize]; }
    const Node &node(std::uint32_t at) const { return m_chunks[at / chunkSize][at % chunkSize]; }

    // A slot: 0 when empty, `tombstone` when its key was erased, otherwise the hash's high 32 bits
    // above the node's position plus one.
    static constexpr std::uint64_t empty = 0;
    static constexpr std::uint64_t tombstone = ~std::uint64_t(0);
    static constexpr std::size_t minCapacity = 16;
    static constexpr std::size_t npos = ~std::size_t(0);

    static std::uint32_t position(std::uint64_t slot) { return std::uint32_t(slot) - 1; }
    static std::uint32_t tag(std::size_t hash) { return std::uint32_t(std::uint64_t(hash) >> 32); }
    static std::size_t capacityFor(std::size_t count)
    {
        std::size_t capacity = minCapacity;
        while (capacity < count * 2 + 2)
            capacity *= 2;
        return capacity;
    }
    // Spreads the hash over the index (the hash of a number key is nearly the number itself).
    std::size_t home(std::size_t hash) const
    {
        return std::size_t((std::uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> 32) &
               (m_slots.size() - 1);
    }

    std::size_t findSlot(const BoxKey &key, std::size_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        const std::uint32_t wanted = tag(hash);
        for (std::size_t i = home(hash);; i = (i + 1) & mask) {
            const std::uint64_t slot = m_slots[i];
            if (slot == empty)
                return npos;
            if (slot != tombstone && std::uint32_t(slot >> 32) == wanted &&
                node(position(slot)).key == key)
                return i;
        }
    }

    void place(std::size_t hash, std::uint32_t at)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = home(hash);
        while (m_slots[i] != empty && m_slots[i] != tombstone)
            i = (i + 1) & mask;
        if (m_slots[i] == empty)
            ++m_used;
        m_slots[i] = std::uint64_t(tag(hash)) << 32 | (std::uint64_t(at) + 1);
    }

    // Re-indexes every live node into `capacity` slots, dropping the tombstones.
    void rebuild(std::size_t capacity)
    {
        m_slots.assign(capacity, empty);
        m_used = 0;
        for (std::uint32_t at = 0; at < m_count; ++at) {
            if (node(at).live)
                place(node(at).key.hash(), at);
        }
    }

    std::vector<std::unique_ptr<Node[]>> m_chunks;
    std::uint32_t m_count = 0; // nodes handed out, live or erased
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint64_t> m_slots;
    std::size_t m_live = 0;
    std::size_t m_used = 0; // slots that are not empty: live keys and tombstones
};

} // namespace zara
