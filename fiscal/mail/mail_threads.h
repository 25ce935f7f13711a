#pragma once

#include <functional>

namespace orsel {

// Runs the send on a thread of its own, once no other mail thread is sending. What it raises is dropped.
void StartMailThread(std::function<void()> send);
// Waits for them all. This also happens when the library is unloaded or the process exits, so no mail is lost.
void JoinMailThreads();

}  // namespace orsel
