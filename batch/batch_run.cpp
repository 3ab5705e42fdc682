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
// Each on cache lines of its own: one thread fills one while another thread
// checks its neighbour.
struct alignas(64) Chunk {
  std::vector<ListRow> rows;
  std::vector<MemberResult> results;
  std::vector<std::string> texts;
  std::size_t count = 0;
  bool done = false;
  unsigned owner = 0;  // the one thread that reads and checks into it

  Chunk() : rows(kChunkRows), results(kChunkRows), texts(kChunkRows) {}
};

// Chunks each thread has of its own: enough that a thread goes on while a
// slower one checks the chunk at the front.
constexpr std::size_t kChunksPerThread = 4;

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
    chunk.results[i] =
        CheckRow(columns, chunk.rows[i], defaults, keep_report, settings.sizing);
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
// of the list into a place of its own, reads it and checks it, so that a
// row's bytes stay with the core that checks them; the reading takes turns
// under the lock. A place's results are only ever built, replaced and freed
// by its one thread: memory handed between threads costs each free a trip to
// the other thread's heap. Whichever thread finds the chunk at the front
// finished, and no other thread writing, writes it and those finished after
// it, in order, and gives each place back to its thread: no thread waits for
// a slower one to write.
class Pipeline {
 public:
  Pipeline(MemberListReader& list, const ColumnMap& columns,
           const MemberRequest& defaults, TableWriter& table,
           const BatchSettings& settings);

  BatchCounts Run();

 private:
  Chunk& At(std::uint64_t seq) { return *ring_[seq % ring_.size()]; }
  bool Room(unsigned self) const { return !at_end_ && !free_[self].empty(); }
  bool FrontDone() { return written_ < read_ && At(written_).done; }
  Chunk* ReadNext(unsigned self);  // with the lock held
  void WriteFront(std::unique_lock<std::mutex>& lock);
  void Serve(unsigned self);

  MemberListReader& list_;
  const ColumnMap& columns_;
  const MemberRequest& defaults_;
  TableWriter& table_;
  const BatchSettings& settings_;
  std::vector<Chunk> chunks_;       // thread t's places from t * kChunksPerThread
  BatchCounts counts_;              // kept by the writing thread
  std::uint64_t rows_written_ = 0;  // kept by the writing thread

  std::mutex mutex_;                 // guards the list and everything below
  std::condition_variable changed_;  // a chunk was done or written, or the run ends
  std::vector<Chunk*> ring_;         // the chunks read and not yet written, by sequence
  std::vector<std::vector<Chunk*>> free_;  // each thread's places not in the ring
  bool at_end_ = false;
  std::uint64_t read_ = 0;     // chunks read
  std::uint64_t written_ = 0;  // chunks written
  bool writing_ = false;       // a thread is writing the front
  bool closing_ = false;       // an error or a stop ends the run
  std::exception_ptr error_;
};

Pipeline::Pipeline(MemberListReader& list, const ColumnMap& columns,
                   const MemberRequest& defaults, TableWriter& table,
                   const BatchSettings& settings)
    : list_(list),
      columns_(columns),
      defaults_(defaults),
      table_(table),
      settings_(settings),
      chunks_(kChunksPerThread * settings.jobs),
      ring_(chunks_.size()),
      free_(settings.jobs) {
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    Chunk& chunk = chunks_[i];
    chunk.owner = static_cast<unsigned>(i / kChunksPerThread);
    free_[chunk.owner].push_back(&chunk);
  }
}

// Reads the next chunk into one of the thread's places; nullptr at the end
// of the list.
Chunk* Pipeline::ReadNext(unsigned self) {
  Chunk* chunk = free_[self].back();
  const bool read = ReadChunk(list_, *chunk);
  at_end_ = chunk->count < kChunkRows;
  if (!read) return nullptr;
  free_[self].pop_back();
  chunk->done = false;
  ring_[read_ % ring_.size()] = chunk;  // no more in the ring than places
  ++read_;
  return chunk;
}

// Writes the finished chunks at the front, the lock let go while writing.
void Pipeline::WriteFront(std::unique_lock<std::mutex>& lock) {
  writing_ = true;
  while (FrontDone() && !closing_ && !Stopped(settings_)) {
    Chunk& front = At(written_);
    const std::optional<double> fraction = Fraction(list_);
    lock.unlock();
    WriteChunk(front, table_, counts_);
    rows_written_ += front.count;
    if (settings_.progress != nullptr)
      settings_.progress->Update(rows_written_, fraction);
    lock.lock();
    ++written_;
    free_[front.owner].push_back(&front);
    changed_.notify_all();
  }
  writing_ = false;
  changed_.notify_all();
}

// One thread's share of the run, until the list is written, stopped or
// failed; the first error is kept for Run and ends every thread's share.
void Pipeline::Serve(unsigned self) {
  std::unique_lock lock(mutex_);
  // Whether this thread is the one writing: only the writer gives that up,
  // also when its writing fails.
  bool writer = false;
  try {
    for (;;) {
      if (closing_ || Stopped(settings_)) break;
      if (!writing_ && FrontDone()) {
        writer = true;
        WriteFront(lock);
        writer = false;
      } else if (Room(self)) {
        Chunk* chunk = ReadNext(self);
        if (chunk == nullptr) continue;
        lock.unlock();
        CheckChunk(columns_, defaults_, table_, settings_, *chunk);
        lock.lock();
        chunk->done = !Stopped(settings_);  // a stopped chunk is not whole
        changed_.notify_all();
      } else if (at_end_ && written_ == read_) {
        break;
      } else {
        // The stop flag is polled, not announced.
        changed_.wait_for(lock, std::chrono::milliseconds(50));
      }
    }
  } catch (...) {
    if (!lock.owns_lock()) lock.lock();
    if (!error_) error_ = std::current_exception();
    if (writer) writing_ = false;
    closing_ = true;
  }
  changed_.notify_all();
}

BatchCounts Pipeline::Run() {
  std::vector<std::thread> workers;
  for (unsigned i = 1; i < settings_.jobs; ++i)
    workers.emplace_back([this, i] {
      LoadFloatingPointMode();
      Serve(i);
    });
  Serve(0);
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : workers) t.join();
  if (error_) std::rethrow_exception(error_);
  counts_.interrupted = Stopped(settings_);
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
