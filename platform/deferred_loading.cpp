#include "platform/deferred_loading.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "platform/harness.h"

namespace kit {
namespace {

struct LoadingThread {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::weak_ptr<DeferredLoad>> queue;
  bool held = false;  // tests hold the thread back to see loads before they are finished
  bool stopping = false;
  bool running = false;
  std::thread thread;

  // A program that ends without KitEnd must not leave the thread running into exit.
  ~LoadingThread() { StopLoading(); }
};

LoadingThread loader;

// Works through the queue while there is work, then ends; the next queued load starts a
// new thread.
void RunQueue() {
  std::unique_lock<std::mutex> lock(loader.mutex);
  for (;;) {
    loader.wake.wait(lock, [] { return loader.stopping || !loader.held; });
    if (loader.stopping || loader.queue.empty()) break;
    std::shared_ptr<DeferredLoad> next = loader.queue.front().lock();
    loader.queue.pop_front();
    lock.unlock();
    if (next) EnsureLoaded(*next);
    next.reset();  // an owner freed meanwhile goes here
    lock.lock();
  }
  loader.running = false;
}

}  // namespace

void QueueLoad(const std::shared_ptr<DeferredLoad>& load) {
  std::lock_guard<std::mutex> lock(loader.mutex);
  loader.queue.push_back(load);
  if (loader.running) {
    loader.wake.notify_one();
    return;
  }
  if (loader.thread.joinable()) loader.thread.join();  // it has ended: it cleared running last
  loader.running = true;
  loader.thread = std::thread(RunQueue);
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
}

}  // namespace kit

void KitHoldBackgroundLoading(bool hold) {
  {
    std::lock_guard<std::mutex> lock(kit::loader.mutex);
    kit::loader.held = hold;
  }
  kit::loader.wake.notify_all();
}
