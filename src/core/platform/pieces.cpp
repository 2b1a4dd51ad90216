#include "platform/pieces.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vexlorm {

namespace {

// Asked once: the C library reads it from the system each time.
unsigned ThreadsAtOnce() {
  static const unsigned threads =
      std::max(1u, std::thread::hardware_concurrency());
  return threads;
}

// The threads that run pieces: started at the first work that needs them
// and kept, parked, for the next (starting a thread costs as much as a
// piece of work here), and joined when the program ends. One piece of work
// at a time has them; work that comes while they are busy (from another
// thread, or from inside a piece) runs in its calling thread.
class PieceWorkers {
 public:
  ~PieceWorkers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  // False when the workers are busy with other work.
  bool Run(unsigned pieces, const std::function<void(unsigned)>& work,
           std::vector<std::exception_ptr>& failures) {
    std::unique_lock<std::mutex> running(running_, std::try_to_lock);
    if (!running.owns_lock()) return false;
    StartThreads(pieces - 1);
    Job job{&work, &failures, pieces};
    {
      // No worker is taking pieces now: the last work waited for all.
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = job;
      next_.store(0);
      done_ = 0;
      ++generation_;
    }
    wake_.notify_all();
    const unsigned finished = TakePieces(job);  // the calling thread helps
    std::unique_lock<std::mutex> lock(mutex_);
    done_ += finished;
    finished_.wait(lock, [&] { return done_ == pieces && active_ == 0; });
    job_ = Job();
    return true;
  }

 private:
  struct Job {
    const std::function<void(unsigned)>* work = nullptr;
    std::vector<std::exception_ptr>* failures = nullptr;
    unsigned pieces = 0;
  };

  void StartThreads(unsigned wanted) {
    wanted = std::min(wanted, ThreadsAtOnce() - 1);
    try {
      while (threads_.size() < wanted)
        threads_.emplace_back([this] { Serve(); });
    } catch (const std::exception&) {
      // No more threads to be had: those there are do the work.
    }
  }

  // Runs pieces of `job` until none is left; how many it ran.
  unsigned TakePieces(const Job& job) {
    unsigned finished = 0;
    for (unsigned k; (k = next_.fetch_add(1)) < job.pieces;) {
      try {
        (*job.work)(k);
      } catch (...) {
        (*job.failures)[k] = std::current_exception();
      }
      ++finished;
    }
    return finished;
  }

  void Serve() {
    unsigned seen = 0;
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] {
          return stopping_ || (job_.work != nullptr && generation_ != seen);
        });
        if (stopping_) return;
        seen = generation_;
        job = job_;
        ++active_;
      }
      const unsigned finished = TakePieces(job);
      std::lock_guard<std::mutex> lock(mutex_);
      done_ += finished;
      --active_;
      if (done_ == job.pieces && active_ == 0) finished_.notify_all();
    }
  }

  std::mutex running_;  // held by the work being run
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::vector<std::thread> threads_;
  Job job_;
  std::atomic<unsigned> next_{0};
  unsigned done_ = 0;    // pieces run
  unsigned active_ = 0;  // workers taking pieces
  unsigned generation_ = 0;
  bool stopping_ = false;
};

PieceWorkers& Workers() {
  static PieceWorkers workers;
  return workers;
}

}  // namespace

unsigned PieceCount(std::size_t size, std::size_t piece_size, unsigned most) {
  const std::size_t by_size = piece_size == 0 ? 1 : size / piece_size;
  return static_cast<unsigned>(std::max<std::size_t>(
      1, std::min<std::size_t>({by_size, most, ThreadsAtOnce()})));
}

void RunPieces(unsigned pieces, const std::function<void(unsigned k)>& work) {
  if (pieces == 0) return;
  std::vector<std::exception_ptr> failures(pieces);
  if (pieces == 1 || !Workers().Run(pieces, work, failures)) {
    for (unsigned k = 0; k < pieces; ++k) {
      try {
        work(k);
      } catch (...) {
        failures[k] = std::current_exception();
      }
    }
  }
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace vexlorm
