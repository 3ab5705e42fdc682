#include "batch/batch_run.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "text/checked_float.h"

namespace korvane {
namespace {

// Rows handled together: enough that a hand-over between threads (a lock
// and a wake-up) is lost in the checks, few enough that the window stays
// small.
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

// Consecutive rows of the list, read, checked and written together: each
// step runs over the whole chunk before the next begins, which keeps that
// step's code and data warm. The storage is reused from chunk to chunk.
// Each on cache lines of its own: the main thread fills one while another
// thread checks its neighbour.
struct alignas(64) Chunk {
  std::vector<ListRow> rows;
  std::vector<MemberResult> results;
  std::vector<std::string> texts;
  std::size_t count = 0;
  bool done = false;

  Chunk() : rows(kChunkRows), results(kChunkRows), texts(kChunkRows) {}
};

// Reads up to a chunk of rows; false when the list had no row left.
bool ReadChunk(MemberListReader& list, Chunk& chunk) {
  std::size_t count = 0;
  while (count < kChunkRows && list.Next(chunk.rows[count])) ++count;
  chunk.count = count;
  return count > 0;
}

// Checks the chunk's rows and makes their table rows and reports. A stop
// leaves the chunk unfinished: it is never written.
void CheckChunk(const ColumnMap& columns, const MemberRequest& defaults,
                const TableWriter& table, const BatchSettings& settings, Chunk& chunk) {
  const bool keep_report = settings.keep_reports || settings.reports != nullptr;
  for (std::size_t i = 0; i < chunk.count; ++i) {
    if (Stopped(settings)) return;
    chunk.results[i] = CheckRow(columns, chunk.rows[i], defaults, keep_report);
  }
  for (std::size_t i = 0; i < chunk.count; ++i) {
    table.FormatRow(chunk.results[i], chunk.texts[i]);
    if (settings.reports != nullptr) settings.reports->Write(chunk.results[i]);
  }
}

// Writes the chunk's rows in order and counts them.
void WriteChunk(const Chunk& chunk, TableWriter& table, BatchCounts& counts) {
  for (std::size_t i = 0; i < chunk.count; ++i) {
    const MemberResult& r = chunk.results[i];
    table.WriteRow(r, chunk.texts[i]);
    ++counts.counts[static_cast<std::size_t>(r.status)];
  }
}

// The main thread reads chunks into a ring, writes the finished ones at its
// front in order and, with nothing to read or write, checks a chunk itself;
// jobs - 1 more threads only check. So `jobs` threads compute and none waits
// for a core. A chunk belongs to the main thread until it is published
// (filled_), to the thread that claims it until it is done, and to the main
// thread again until it is written (written_).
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
        chunks_(4 * std::size_t{settings.jobs}) {}

  BatchCounts Run();

 private:
  Chunk& At(std::uint64_t seq) { return chunks_[seq % chunks_.size()]; }
  void Work();
  void StopWorkers();
  void Publish();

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

void Pipeline::Work() {
  LoadFloatingPointMode();
  std::unique_lock lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return closing_ || claimed_ < filled_; });
    if (closing_) return;
    Chunk& chunk = At(claimed_++);
    lock.unlock();
    try {
      CheckChunk(columns_, defaults_, table_, settings_, chunk);
    } catch (...) {
      lock.lock();
      worker_error_ = std::current_exception();
      closing_ = true;
      chunk_done_.notify_all();
      work_ready_.notify_all();
      return;
    }
    lock.lock();
    chunk.done = !Stopped(settings_);  // a stopped chunk is not whole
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

// Reads the next free place's chunk and hands it to the workers; at the end
// of the list, a chunk with no row is not handed over.
void Pipeline::Publish() {
  Chunk& chunk = At(filled_);  // only this thread changes filled_
  const bool read = ReadChunk(list_, chunk);
  at_end_ = chunk.count < kChunkRows;
  if (!read) return;
  chunk.done = false;
  {
    std::lock_guard lock(mutex_);
    ++filled_;
  }
  work_ready_.notify_one();
}

BatchCounts Pipeline::Run() {
  for (unsigned i = 1; i < settings_.jobs; ++i) workers_.emplace_back([this] { Work(); });
  try {
    for (;;) {
      if (Stopped(settings_)) {
        counts_.interrupted = true;
        break;
      }
      // Reading keeps the ring full, so that no worker waits for rows.
      if (!at_end_ && filled_ - written_ < chunks_.size()) {
        Publish();
        continue;
      }
      std::unique_lock lock(mutex_);
      if (worker_error_) std::rethrow_exception(worker_error_);
      if (written_ == filled_) break;  // at the end, everything written
      Chunk& front = At(written_);
      if (front.done) {
        lock.unlock();
        WriteChunk(front, table_, counts_);
        rows_written_ += front.count;
        if (settings_.progress != nullptr)
          settings_.progress->Update(rows_written_, Fraction(list_));
        lock.lock();
        ++written_;
      } else if (claimed_ < filled_) {
        Chunk& chunk = At(claimed_++);
        lock.unlock();
        CheckChunk(columns_, defaults_, table_, settings_, chunk);
        lock.lock();
        chunk.done = !Stopped(settings_);  // a stopped chunk is not whole
      } else {
        chunk_done_.wait_for(lock, std::chrono::milliseconds(50),
                             [&] { return closing_ || front.done; });
      }
    }
  } catch (...) {
    StopWorkers();
    throw;
  }
  StopWorkers();
  return counts_;
}

// One thread needs no ring: each chunk is read, checked and written in turn.
BatchCounts RunInTurn(MemberListReader& list, const ColumnMap& columns,
                      const MemberRequest& defaults, TableWriter& table,
                      const BatchSettings& settings) {
  BatchCounts counts;
  Chunk chunk;
  std::uint64_t rows = 0;
  while (ReadChunk(list, chunk)) {
    CheckChunk(columns, defaults, table, settings, chunk);
    if (Stopped(settings)) break;
    WriteChunk(chunk, table, counts);
    rows += chunk.count;
    if (settings.progress != nullptr) settings.progress->Update(rows, Fraction(list));
  }
  counts.interrupted = Stopped(settings);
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
