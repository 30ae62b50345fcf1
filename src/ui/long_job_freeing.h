// Freeing a large vector within a long job: millions of small allocations
// (the lines of a 10 MB document) take tenths of a second to free, which a
// job that asks nothing meanwhile spends with its window frozen.
#pragma once

#include <cstddef>
#include <vector>

// Frees the items from the last on, handing each to `take` first (its index
// and the item, for what is to be kept of it), and asks `goOn` with the share
// freed (0 to 1) before every 1024th of them. False as soon as goOn answers
// false (the job cancelled), the items left then still held; otherwise the
// vector ends empty with its storage freed.
template <typename Item, typename Take, typename GoOn>
bool FreeAsking(std::vector<Item>& items, Take&& take, GoOn&& goOn)
{
    constexpr size_t ASK_EVERY = 1024;
    const size_t count = items.size();
    while (!items.empty()) {
        const size_t left = items.size();
        if (left % ASK_EVERY == 0 && !goOn(double(count - left) / double(count)))
            return false;
        take(left - 1, items.back());
        items.pop_back();
    }
    std::vector<Item>().swap(items);
    return true;
}

template <typename Item, typename GoOn> bool FreeAsking(std::vector<Item>& items, GoOn&& goOn)
{
    return FreeAsking(
        items, [](size_t, Item&) {}, goOn);
}
