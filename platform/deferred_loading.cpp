#include "platform/deferred_loading.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "platform/harness.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kit {
namespace {

struct LoadingThread {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::weak_ptr<DeferredLoad>> queue;
  bool held = false;  // tests hold the thread back to see loads before they are finished
  // Until the first frame is shown, the game's thread makes what that frame needs itself
  // and the loading thread waits, rather than make the first frame wait for a picture the
  // loading thread happens to be working on.
  bool awaitingFirstFrame = false;
  bool stopping = false;
  bool running = false;
  std::thread thread;

  // A program that ends without KitEnd must not leave the thread running into exit.
  ~LoadingThread() { StopLoading(); }
};

LoadingThread loader;

// Works through the queue, waiting while it is empty, until StopLoading.
void RunQueue() {
  YieldToTheGame();
  std::unique_lock<std::mutex> lock(loader.mutex);
  for (;;) {
    loader.wake.wait(lock, [] {
      return loader.stopping || (!loader.held && !loader.awaitingFirstFrame && !loader.queue.empty());
    });
    if (loader.stopping) break;
    std::shared_ptr<DeferredLoad> next = loader.queue.front().lock();
    loader.queue.pop_front();
    lock.unlock();
    if (next) EnsureLoaded(*next);
    next.reset();  // an owner freed meanwhile goes here
    lock.lock();
  }
  loader.running = false;
}

// Called with the mutex held.
void StartLocked() {
  if (loader.running) return;
  if (loader.thread.joinable()) loader.thread.join();  // it has ended: it cleared running last
  loader.running = true;
  loader.thread = std::thread(RunQueue);
}

}  // namespace

// On Linux a thread has a niceness of its own: 10 gives it about a tenth of a processor that
// the game's thread also wants, and all of one that nothing else wants.
void YieldToTheGame() {
#if defined(__linux__)
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

void StartLoadingThread() {
  std::lock_guard<std::mutex> lock(loader.mutex);
  loader.awaitingFirstFrame = true;
  StartLocked();
}

void FirstFrameShown() {
  {
    std::lock_guard<std::mutex> lock(loader.mutex);
    if (!loader.awaitingFirstFrame) return;
    loader.awaitingFirstFrame = false;
  }
  loader.wake.notify_all();
}

void QueueLoad(const std::shared_ptr<DeferredLoad>& load) {
  std::lock_guard<std::mutex> lock(loader.mutex);
  loader.queue.push_back(load);
  StartLocked();
  loader.wake.notify_one();
}

void FinishLoad(DeferredLoad& load) {
  std::lock_guard<std::mutex> lock(load.making);
  if (load.done.load(std::memory_order_relaxed)) return;
  if (load.make) load.make();
  load.make = nullptr;
  load.done.store(true, std::memory_order_release);
}

void CancelLoad(DeferredLoad& load) {
  std::lock_guard<std::mutex> lock(load.making);
  load.make = nullptr;
  load.done.store(true, std::memory_order_release);
}

void StopLoading() {
  {
    std::lock_guard<std::mutex> lock(loader.mutex);
    loader.stopping = true;
    loader.queue.clear();
  }
  loader.wake.notify_all();
  if (loader.thread.joinable()) loader.thread.join();
  std::lock_guard<std::mutex> lock(loader.mutex);
  loader.stopping = false;
  loader.running = false;
  loader.awaitingFirstFrame = false;
}

}  // namespace kit

void KitHoldBackgroundLoading(bool hold) {
  {
    std::lock_guard<std::mutex> lock(kit::loader.mutex);
    kit::loader.held = hold;
  }
  kit::loader.wake.notify_all();
}
