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

// Rows handed to a thread at once: enough that the hand-over (a lock and a
// wake-up) is lost in the checks, few enough that the window stays small.
constexpr std::size_t kChunkRows = 64;

// How much of the list was read, when its size is known.
std::optional<double> Fraction(const MemberListReader& list) {
  const std::optional<std::uint64_t> size = list.Size();
  if (!size || *size == 0) return std::nullopt;
  return static_cast<double>(list.BytesRead()) / static_cast<double>(*size);
}

bool Stopped(const BatchSettings& settings) {
  return settings.stop != nullptr && settings.stop->load();
}

// One row checked: its result, and its table row made where it was checked.
void CheckOne(const ColumnMap& columns, const ListRow& row, const MemberRequest& defaults,
              const TableWriter& table, const BatchSettings& settings,
              MemberResult& result, std::string& text) {
  result = CheckRow(columns, row, defaults,
                    settings.keep_reports || settings.reports != nullptr);
  table.FormatRow(result, text);
  if (settings.reports != nullptr) settings.reports->Write(result);
}

// Consecutive rows of the list, read, checked and written together. Their
// storage is reused from one pass round the ring to the next.
struct Chunk {
  std::vector<ListRow> rows;
  std::vector<MemberResult> results;
  std::vector<std::string> texts;
  std::size_t count = 0;
  bool done = false;
};

// The main thread reads chunks into a ring and writes the finished ones at
// its front in order; `jobs` threads check them. A chunk belongs to the main
// thread until it is published (filled_), to the thread that claims it until
// it is done, and to the main thread again until it is written (written_).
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
        chunks_(4 * std::size_t{settings.jobs}) {
    for (Chunk& c : chunks_) {
      c.rows.resize(kChunkRows);
      c.results.resize(kChunkRows);
      c.texts.resize(kChunkRows);
    }
  }

  BatchCounts Run();

 private:
  Chunk& At(std::uint64_t seq) { return chunks_[seq % chunks_.size()]; }
  void Work();
  void CheckChunk(Chunk& chunk);
  void StopWorkers();
  bool ReadChunk();
  void WriteChunk(Chunk& chunk);

  MemberListReader& list_;
  const ColumnMap& columns_;
  const MemberRequest& defaults_;
  TableWriter& table_;
  const BatchSettings& settings_;
  std::vector<Chunk> chunks_;
  std::vector<std::thread> workers_;
  BatchCounts counts_;
  std::uint64_t rows_written_ = 0;
  bool at_end_ = false;

  std::mutex mutex_;
  std::condition_variable work_ready_, chunk_done_;
  std::uint64_t filled_ = 0;   // chunks published to the workers
  std::uint64_t claimed_ = 0;  // chunks a worker took
  std::uint64_t written_ = 0;  // chunks written; their places are free
  bool closing_ = false;
  std::exception_ptr worker_error_;
};

// A stop leaves the chunk unfinished: it is never written.
void Pipeline::CheckChunk(Chunk& chunk) {
  for (std::size_t i = 0; i < chunk.count && !Stopped(settings_); ++i)
    CheckOne(columns_, chunk.rows[i], defaults_, table_, settings_, chunk.results[i],
             chunk.texts[i]);
}

void Pipeline::Work() {
  LoadFloatingPointMode();
  std::unique_lock lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return closing_ || claimed_ < filled_; });
    if (closing_) return;
    Chunk& chunk = At(claimed_++);
    lock.unlock();
    try {
      CheckChunk(chunk);
    } catch (...) {
      lock.lock();
      worker_error_ = std::current_exception();
      closing_ = true;
      chunk_done_.notify_all();
      work_ready_.notify_all();
      return;
    }
    lock.lock();
    chunk.done = true;
    chunk_done_.notify_one();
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

// Reads up to a chunk of rows into the next free place and publishes it;
// false when the list had no row left.
bool Pipeline::ReadChunk() {
  Chunk& chunk = At(filled_);  // only this thread changes filled_
  chunk.count = 0;
  while (chunk.count < kChunkRows && list_.Next(chunk.rows[chunk.count])) ++chunk.count;
  at_end_ = chunk.count < kChunkRows;
  if (chunk.count == 0) return false;
  chunk.done = false;
  {
    std::lock_guard lock(mutex_);
    ++filled_;
  }
  work_ready_.notify_one();
  return true;
}

void Pipeline::WriteChunk(Chunk& chunk) {
  for (std::size_t i = 0; i < chunk.count; ++i) {
    const MemberResult& r = chunk.results[i];
    table_.WriteRow(r, chunk.texts[i]);
    ++counts_.counts[static_cast<std::size_t>(r.status)];
  }
  rows_written_ += chunk.count;
  if (settings_.progress != nullptr)
    settings_.progress->Update(rows_written_, Fraction(list_));
}

BatchCounts Pipeline::Run() {
  for (unsigned i = 0; i < settings_.jobs; ++i) workers_.emplace_back([this] { Work(); });
  try {
    for (;;) {
      if (Stopped(settings_)) {
        counts_.interrupted = true;
        break;
      }
      // Reading keeps the ring full, so that no worker waits for rows.
      if (!at_end_ && filled_ - written_ < chunks_.size()) {
        ReadChunk();
        continue;
      }
      std::unique_lock lock(mutex_);
      if (worker_error_) std::rethrow_exception(worker_error_);
      if (written_ == filled_) break;  // at the end, everything written
      Chunk& front = At(written_);
      chunk_done_.wait_for(lock, std::chrono::milliseconds(50),
                           [&] { return closing_ || front.done; });
      if (worker_error_) std::rethrow_exception(worker_error_);
      if (!front.done || Stopped(settings_)) continue;  // a stopped chunk is not whole
      lock.unlock();
      WriteChunk(front);
      lock.lock();
      ++written_;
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
  MemberResult result;
  std::string text;
  for (std::uint64_t rows = 0;; ++rows) {
    if (Stopped(settings)) {
      counts.interrupted = true;
      break;
    }
    if (!list.Next(row)) break;
    CheckOne(columns, row, defaults, table, settings, result, text);
    table.WriteRow(result, text);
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
