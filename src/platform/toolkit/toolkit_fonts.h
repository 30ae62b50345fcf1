// The toolkit's fonts: the part of their set-up that start-up begins early.
#pragma once

namespace platform {

// Begins the toolkit's reading of the system's font configuration, which it
// does on a thread of its own: started now, it runs while start-up builds
// the windows, where the first text measured would otherwise wait for all of
// it. Call it on the thread that runs the toolkit, once the toolkit is up.
void StartReadingFontConfiguration();

} // namespace platform
