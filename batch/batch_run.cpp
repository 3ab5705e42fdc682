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

// Each of `jobs` threads, the calling one among them, takes the next chunk
// of the list, reads it and checks it, so that a row's bytes stay with the
// core that checks them; the reading itself takes turns under the lock. The
// calling thread also writes the finished chunks at the front of the ring,
// in order, between chunks of its own. A chunk belongs to the thread that
// read it until it is done, and to the calling thread until it is written.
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
  bool Room() const { return !at_end_ && read_ - written_ < chunks_.size(); }
  Chunk* ReadNext();  // with the lock held
  void Work();
  void StopWorkers();

  MemberListReader& list_;
  const ColumnMap& columns_;
  const MemberRequest& defaults_;
  TableWriter& table_;
  const BatchSettings& settings_;
  std::vector<Chunk> chunks_;
  std::vector<std::thread> workers_;
  BatchCounts counts_;
  std::uint64_t rows_written_ = 0;

  std::mutex mutex_;  // guards the list and everything below
  std::condition_variable room_, chunk_done_;
  bool at_end_ = false;
  std::uint64_t read_ = 0;     // chunks read
  std::uint64_t written_ = 0;  // chunks written; their places are free
  bool closing_ = false;
  std::exception_ptr worker_error_;
};

// Reads the next chunk into its place; nullptr at the end of the list.
Chunk* Pipeline::ReadNext() {
  Chunk& chunk = At(read_);
  const bool read = ReadChunk(list_, chunk);
  at_end_ = chunk.count < kChunkRows;
  if (!read) return nullptr;
  chunk.done = false;
  ++read_;
  return &chunk;
}

void Pipeline::Work() {
  LoadFloatingPointMode();
  std::unique_lock lock(mutex_);
  try {
    for (;;) {
      room_.wait(lock, [this] { return closing_ || at_end_ || Room(); });
      if (closing_ || at_end_) return;
      Chunk* chunk = ReadNext();
      if (chunk == nullptr) return;
      lock.unlock();
      CheckChunk(columns_, defaults_, table_, settings_, *chunk);
      lock.lock();
      chunk->done = !Stopped(settings_);  // a stopped chunk is not whole
      chunk_done_.notify_one();
    }
  } catch (...) {
    if (!lock.owns_lock()) lock.lock();
    worker_error_ = std::current_exception();
    closing_ = true;
    chunk_done_.notify_all();
    room_.notify_all();
  }
}

void Pipeline::StopWorkers() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  room_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

BatchCounts Pipeline::Run() {
  for (unsigned i = 1; i < settings_.jobs; ++i) workers_.emplace_back([this] { Work(); });
  try {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (Stopped(settings_)) {
        counts_.interrupted = true;
        break;
      }
      if (worker_error_) std::rethrow_exception(worker_error_);
      if (written_ < read_ && At(written_).done) {
        Chunk& front = At(written_);
        const std::optional<double> fraction = Fraction(list_);
        lock.unlock();
        WriteChunk(front, table_, counts_);
        rows_written_ += front.count;
        if (settings_.progress != nullptr)
          settings_.progress->Update(rows_written_, fraction);
        lock.lock();
        ++written_;
        room_.notify_one();
      } else if (Room()) {
        if (Chunk* chunk = ReadNext()) {
          lock.unlock();
          CheckChunk(columns_, defaults_, table_, settings_, *chunk);
          lock.lock();
          chunk->done = !Stopped(settings_);
        }
      } else if (at_end_ && written_ == read_) {
        break;
      } else {
        chunk_done_.wait_for(lock, std::chrono::milliseconds(50), [this] {
          return closing_ || (written_ < read_ && At(written_).done);
        });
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
