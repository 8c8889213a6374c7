#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The `Para` dictionary of a table: int32 key to row, enumerated in insertion order (the order the file
// listed them, which is the order the game walks items and levels in). A file may store an entry without
// a row, so the value is optional. Lookups go through a small open-addressing index so that decoding a
// large table does not pay one heap node per row.
template <class Row>
class TableDictionary {
public:
    using Entry = std::pair<std::int32_t, std::optional<Row>>;

    // Adds at the end; refuses (returns false, changes nothing) when the key is already present.
    bool TryAdd(std::int32_t key, std::optional<Row> row)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size()) {
            Rehash(m_slots.empty() ? 16 : m_slots.size() * 2, m_entries.size());
        }
        std::size_t slot = SlotOf(key);
        if (m_slots[slot] != kEmpty) {
            return false;
        }
        m_slots[slot] = static_cast<std::uint32_t>(m_entries.size());
        m_entries.emplace_back(key, std::move(row));
        return true;
    }

    // For readers that build the entry in place: append an entry that lookups do not see yet, fill it,
    // then IndexLast. IndexLast refuses (and drops the entry) when its key is already present.
    Entry& AppendUnindexed() { return m_entries.emplace_back(0, std::nullopt); }

    bool IndexLast()
    {
        if (m_entries.size() * 2 > m_slots.size()) {
            Rehash(m_slots.empty() ? 16 : m_slots.size() * 2, m_entries.size() - 1);
        }
        std::size_t slot = SlotOf(m_entries.back().first);
        if (m_slots[slot] != kEmpty) {
            m_entries.pop_back();
            return false;
        }
        m_slots[slot] = static_cast<std::uint32_t>(m_entries.size() - 1);
        return true;
    }

    // The row stored under key; nullptr when the key is missing or its entry holds no row.
    const Row* Find(std::int32_t key) const
    {
        const Entry* entry = FindEntry(key);
        return entry != nullptr && entry->second ? &*entry->second : nullptr;
    }

    const Entry* FindEntry(std::int32_t key) const
    {
        if (m_slots.empty()) {
            return nullptr;
        }
        std::uint32_t index = m_slots[SlotOf(key)];
        return index == kEmpty ? nullptr : &m_entries[index];
    }

    bool Contains(std::int32_t key) const { return FindEntry(key) != nullptr; }

    void Reserve(std::size_t count)
    {
        m_entries.reserve(count);
        std::size_t wanted = 16;
        while (wanted < count * 2) {
            wanted *= 2;
        }
        if (wanted > m_slots.size()) {
            Rehash(wanted, m_entries.size());
        }
    }

    std::size_t capacity() const { return m_entries.capacity(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    friend bool operator==(const TableDictionary& a, const TableDictionary& b) { return a.m_entries == b.m_entries; }

private:
    static constexpr std::uint32_t kEmpty = 0xffffffffu;

    // The slot holding key, or the empty slot where it would go.
    std::size_t SlotOf(std::int32_t key) const
    {
        std::size_t mask = m_slots.size() - 1;
        // Fibonacci hashing spreads the designers' clustered ids (2010101, 2010102, ...) over the table.
        std::size_t slot = static_cast<std::size_t>((static_cast<std::uint32_t>(key) * 0x9E3779B9u) >> 7) & mask;
        while (m_slots[slot] != kEmpty && m_entries[m_slots[slot]].first != key) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    // Rebuilds the index over the first `indexed` entries.
    void Rehash(std::size_t slotCount, std::size_t indexed)
    {
        m_slots.assign(slotCount, kEmpty);
        for (std::size_t i = 0; i < indexed; ++i) {
            m_slots[SlotOf(m_entries[i].first)] = static_cast<std::uint32_t>(i);
        }
    }

    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots;
};
