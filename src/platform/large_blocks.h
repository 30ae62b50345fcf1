#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Maps blocks of these sizes now and faults the first `usedBytes` of each in
// on a thread of its own, so that the next allocations of exactly these sizes
// get memory that is ready. Opening a large file allocates its text and style
// blocks only once the window is built; clearing their pages meanwhile, beside
// the toolkit's start-up, takes that work off the load. The rest of a block
// stays unfaulted, as a block's spare room does. Sizes under the large block
// size are ignored; a second call lets go of the first call's blocks.
void PrepareLargeBlocks(const std::vector<std::size_t>& sizes, std::size_t usedBytes);

// Lets go of the prepared blocks that no allocation has taken.
void ReleasePreparedLargeBlocks();

// How many prepared blocks wait to be taken.
std::size_t PreparedLargeBlockCount();

// While one lives, a block of 64 KB or more that is freed is kept, and the
// next such allocation gets its pages (moved, not copied) with only the
// growth fresh.
// A table that grows by allocating a larger block, copying and freeing the
// old one then clears each page once instead of at every step. The last kept
// block goes when the last of these ends.
class LargeBlockReuse
{
public:
    LargeBlockReuse();
    ~LargeBlockReuse();
    LargeBlockReuse(const LargeBlockReuse&) = delete;
    LargeBlockReuse& operator=(const LargeBlockReuse&) = delete;
};

} // namespace platform
