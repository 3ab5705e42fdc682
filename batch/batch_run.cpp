#include "batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "text/checked_float.h"

namespace korvane {
namespace {

// Rows read between two looks at the finished ones.
constexpr std::uint64_t kReadBatch = 16;

// How much of the list was read, when its size is known.
std::optional<double> Fraction(const MemberListReader& list) {
  const std::optional<std::uint64_t> size = list.Size();
  if (!size || *size == 0) return std::nullopt;
  return static_cast<double>(list.BytesRead()) / static_cast<double>(*size);
}

struct Slot {
  ListRow row;
  MemberResult result;
  std::string text;
  bool done = false;
};

// The main thread reads rows into the window, writes the finished front
// rows and, with nothing else to do, checks rows itself; jobs - 1 more
// threads only check. A slot belongs to the main thread until it is
// published (filled_), to the thread that claims it until it is done, and
// to the main thread again until it is written.
class Pipeline {
 public:
  Pipeline(MemberListReader& list, const ColumnMap& columns,
           const MemberRequest& defaults, TableWriter& table,
           const BatchSettings& settings)
      : list_(list),
        columns_(columns),
        defaults_(defaults),
        table_(table),
        settings_(settings),
        slots_(std::max<std::size_t>(64, 32 * std::size_t{settings.jobs})) {}

  BatchCounts Run();

 private:
  bool Stopped() const { return settings_.stop != nullptr && settings_.stop->load(); }
  Slot& At(std::uint64_t seq) { return slots_[seq % slots_.size()]; }
  void Check(std::uint64_t seq);
  void Work();
  void StopWorkers();
  bool ReadRows();
  std::uint64_t WriteFinished(std::unique_lock<std::mutex>& lock);

  MemberListReader& list_;
  const ColumnMap& columns_;
  const MemberRequest& defaults_;
  TableWriter& table_;
  const BatchSettings& settings_;
  std::vector<Slot> slots_;
  std::vector<std::thread> workers_;
  BatchCounts counts_;
  bool at_end_ = false;

  std::mutex mutex_;
  std::condition_variable work_ready_, row_done_;
  std::uint64_t filled_ = 0;   // rows published to the workers
  std::uint64_t claimed_ = 0;  // rows a thread took
  std::uint64_t written_ = 0;  // rows written; their slots are free
  bool closing_ = false;
  std::exception_ptr worker_error_;
};

void Pipeline::Check(std::uint64_t seq) {
  Slot& s = At(seq);
  s.result = CheckRow(columns_, s.row, defaults_,
                      settings_.keep_reports || settings_.reports != nullptr);
  s.text = table_.FormatRow(s.result);
  if (settings_.reports != nullptr) settings_.reports->Write(s.result);
}

void Pipeline::Work() {
  LoadFloatingPointMode();
  std::unique_lock lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return closing_ || claimed_ < filled_; });
    if (closing_) return;
    const std::uint64_t seq = claimed_++;
    lock.unlock();
    try {
      Check(seq);
    } catch (...) {
      lock.lock();
      worker_error_ = std::current_exception();
      closing_ = true;
      row_done_.notify_all();
      work_ready_.notify_all();
      return;
    }
    lock.lock();
    At(seq).done = true;
    if (seq == written_) row_done_.notify_one();
  }
}

void Pipeline::StopWorkers() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

// Reads up to kReadBatch rows into free slots and publishes them; false
// when none could be read.
bool Pipeline::ReadRows() {
  std::uint64_t filled = filled_;  // only this thread changes filled_
  const std::uint64_t limit = std::min(written_ + slots_.size(), filled + kReadBatch);
  while (!at_end_ && filled < limit) {
    Slot& s = At(filled);
    if (!list_.Next(s.row)) {
      at_end_ = true;
      break;
    }
    s.done = false;
    ++filled;
  }
  if (filled == filled_) return false;
  {
    std::lock_guard lock(mutex_);
    filled_ = filled;
  }
  work_ready_.notify_all();
  return true;
}

// Writes the finished rows at the front of the window; the lock is let go
// while writing.
std::uint64_t Pipeline::WriteFinished(std::unique_lock<std::mutex>& lock) {
  std::uint64_t end = written_;
  while (end < filled_ && At(end).done) ++end;
  const std::uint64_t first = written_;
  if (end == first) return 0;
  lock.unlock();
  for (std::uint64_t seq = first; seq < end; ++seq) {
    Slot& s = At(seq);
    table_.WriteRow(s.result, s.text);
    ++counts_.counts[static_cast<std::size_t>(s.result.status)];
    s.result = MemberResult();
    s.text.clear();
  }
  if (settings_.progress != nullptr) settings_.progress->Update(end, Fraction(list_));
  lock.lock();
  written_ = end;
  return end - first;
}

BatchCounts Pipeline::Run() {
  for (unsigned i = 1; i < settings_.jobs; ++i) workers_.emplace_back([this] { Work(); });
  try {
    for (;;) {
      if (Stopped()) {
        counts_.interrupted = true;
        break;
      }
      const bool read = ReadRows();
      std::unique_lock lock(mutex_);
      if (worker_error_) std::rethrow_exception(worker_error_);
      if (WriteFinished(lock) > 0 || read) continue;
      if (at_end_ && written_ == filled_) break;
      if (claimed_ < filled_) {
        const std::uint64_t seq = claimed_++;
        lock.unlock();
        Check(seq);
        lock.lock();
        At(seq).done = true;
      } else if (at_end_ || filled_ == written_ + slots_.size()) {
        row_done_.wait_for(lock, std::chrono::milliseconds(50),
                           [this] { return closing_ || At(written_).done; });
      }
    }
  } catch (...) {
    StopWorkers();
    throw;
  }
  StopWorkers();
  return counts_;
}

// One thread needs no window: each row is read, checked and written in turn.
BatchCounts RunInTurn(MemberListReader& list, const ColumnMap& columns,
                      const MemberRequest& defaults, TableWriter& table,
                      const BatchSettings& settings) {
  BatchCounts counts;
  ListRow row;
  for (std::uint64_t rows = 0;; ++rows) {
    if (settings.stop != nullptr && settings.stop->load()) {
      counts.interrupted = true;
      break;
    }
    if (!list.Next(row)) break;
    const MemberResult result = CheckRow(
        columns, row, defaults, settings.keep_reports || settings.reports != nullptr);
    if (settings.reports != nullptr) settings.reports->Write(result);
    table.WriteRow(result, table.FormatRow(result));
    ++counts.counts[static_cast<std::size_t>(result.status)];
    if (settings.progress != nullptr) settings.progress->Update(rows + 1, Fraction(list));
  }
  return counts;
}

}  // namespace

BatchCounts RunBatch(MemberListReader& list, const ColumnMap& columns,
                     const MemberRequest& defaults, TableWriter& table,
                     const BatchSettings& settings) {
  if (settings.jobs <= 1) return RunInTurn(list, columns, defaults, table, settings);
  Pipeline pipeline(list, columns, defaults, table, settings);
  return pipeline.Run();
}

}  // namespace korvane
