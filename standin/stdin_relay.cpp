// The logging relay on the host's standard input.
#include "stdin_relay.h"

#include "host_log.h"

#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Copies standard input to a pipe that takes its place as descriptor 0, logging each line on the
// way. StartStdinRelay sets up the descriptors and leaves Relay running on a detached thread.
void Relay(int from, int to)
{
    std::string partial;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(from, buffer, sizeof buffer);
        if (count <= 0)
            break;
        partial.append(buffer, static_cast<size_t>(count));
        // An unfinished line waits for the next read: "ab\ncd" logs "ab" and keeps "cd".
        for (size_t end; (end = partial.find('\n')) != std::string::npos;) {
            HostLog::Instance().Write("stdin", partial.substr(0, end));
            partial.erase(0, end + 1);
        }
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = write(to, buffer + done, static_cast<size_t>(count - done));
            if (written <= 0)
                return;
            done += written;
        }
    }
    if (!partial.empty())
        HostLog::Instance().Write("stdin", partial);
    close(to);
}

} // namespace

void StartStdinRelay()
{
    int relay[2];
    // Duplicated first, because dup2 below replaces descriptor 0.
    const int original = dup(0);
    if (original < 0 || pipe(relay) != 0)
        return;
    dup2(relay[0], 0);
    close(relay[0]);
    std::thread(Relay, original, relay[1]).detach();
}
