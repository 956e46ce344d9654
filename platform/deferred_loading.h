// Loading that is finished later: a picture's pixels, a sound's samples. Only platform/
// includes this.
//
// Decoding every asset when it is loaded kept the first frame waiting for pictures and
// sounds it does not use (the title shows two of the twenty pictures of the first archive
// and plays no effect). A load now only finds its file and reads what it must know at once
// (a picture's size); the rest is made when first needed, or before that by one loading
// thread that works through the loads in the order they were made, so that everything is
// ready by the time play needs it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace kit {

// Done until Defer gives it something to make.
struct DeferredLoad {
  std::atomic<bool> done{true};
  std::mutex making;
  std::function<void()> make;  // run once, by whichever thread comes first
};

inline void Defer(DeferredLoad& load, std::function<void()> make) {
  load.make = std::move(make);
  load.done.store(false, std::memory_order_relaxed);
}

// Starts the loading thread if it is not running. The kit starts it early, since a thread
// started while another thread loads a shared library waits for that to end; it then
// finishes nothing until FirstFrameShown.
void StartLoadingThread();
void FirstFrameShown();

// Hands the load to the loading thread. The pointer shares ownership of whatever the load
// fills in (an aliasing pointer), so the thread keeps it alive while it works; a load whose
// owner is gone by its turn is skipped.
void QueueLoad(const std::shared_ptr<DeferredLoad>& load);

// Finishes the load on this thread, or waits while the loading thread finishes it.
void FinishLoad(DeferredLoad& load);
inline void EnsureLoaded(DeferredLoad& load) {
  if (!load.done.load(std::memory_order_acquire)) FinishLoad(load);
}

// Marks the load done without making it (its owner is going); waits while it is being made.
void CancelLoad(DeferredLoad& load);

// Stops the loading thread (it finishes the load in hand) and forgets the queue.
void StopLoading();

// Lowers the calling thread's priority: work that is only getting ahead of need yields the
// processor to the game's own thread, which the start-up waits on.
void YieldToTheGame();

}  // namespace kit
