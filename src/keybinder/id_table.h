// A table from menu ids to values, for the lookups the key binder makes once
// per menu item when it walks a menu bar. The entries lie in one block: with
// ten thousand items, a separately allocated node per entry scattered every
// lookup over the heap, and the walks slowed down more than the items grew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Value> class IdTable
{
public:
    // Adds the id with its value unless the table holds the id already: the
    // first value given for an id stays.
    void Insert(int id, const Value& value)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        Slot& slot = m_slots[Probe(id)];
        if (slot.used)
            return;
        slot = Slot{id, true, value};
        ++m_count;
    }

    // The value of the id, or null.
    const Value* Find(int id) const
    {
        if (m_slots.empty())
            return nullptr;
        const Slot& slot = m_slots[Probe(id)];
        return slot.used ? &slot.value : nullptr;
    }
    Value* Find(int id) { return const_cast<Value*>(static_cast<const IdTable&>(*this).Find(id)); }

    // Calls fn with a reference to every value, in no particular order.
    template <typename Fn> void ForEachValue(Fn fn)
    {
        for (Slot& slot : m_slots)
            if (slot.used)
                fn(slot.value);
    }

    void Clear()
    {
        m_slots.clear();
        m_count = 0;
        m_shift = 32;
    }

    std::size_t Size() const { return m_count; }

private:
    struct Slot
    {
        int id = 0;
        bool used = false;
        Value value{};
    };

    // The slot that holds the id, or the free slot where it would go.
    std::size_t Probe(int id) const
    {
        const std::size_t mask = m_slots.size() - 1;
        // Multiplicative hashing: the product's top bits mix all of the id's.
        const std::uint32_t product = static_cast<std::uint32_t>(id) * 2654435769u;
        std::size_t at = product >> m_shift;
        while (m_slots[at].used && m_slots[at].id != id)
            at = (at + 1) & mask;
        return at;
    }

    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 16 : old.size() * 2);
        m_shift = 32;
        for (std::size_t size = m_slots.size(); size > 1; size /= 2)
            --m_shift;
        m_count = 0;
        for (const Slot& slot : old)
            if (slot.used)
                Insert(slot.id, slot.value);
    }

    std::vector<Slot> m_slots; // a power of two in number, at most half used
    std::size_t m_count = 0;
    int m_shift = 32; // 32 less the bits of a slot number
};
