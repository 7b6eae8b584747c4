#include "engine/render/picture_maker.h"

#include "engine/render/picture_opacity.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {

// Bands made with no time bound are about a megabyte: little beside the texture, and not so thin
// that reading the picture again for each costs much.
constexpr long kBandPixels = 1L << 18;
// Smaller pictures take a few milliseconds at most, even on a slow tablet...
constexpr long kBandsForTimeAbovePixels = 1L << 17;
// ... and their whole pixels beside their texture cost little.
constexpr long kBandsForMemoryAbovePixels = 1L << 20;

}  // namespace

bool PictureMaker::Made::band() const {
  return surface && (first_row > 0 || surface->h < rows);
}

PictureMaker::PictureMaker(int workers) {
#ifdef __GLIBC__
  // Pictures are made on a worker and freed on the main thread: with a heap of its own each
  // worker would keep a room picture's worth of freed memory.
  if (workers > 0) mallopt(M_ARENA_MAX, 1);
  // A picture's pixels, and the driver's copy of them, go back to the system when freed. Left to
  // itself the allocator raises this bound to the largest block freed so far, after which every
  // room's pictures come from the heap, where freed memory mostly stays with the process.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  for (int i = 0; i < workers; ++i)
    workers_.emplace_back([this] { worker_loop(); });
}

PictureMaker::~PictureMaker() {
  {
    // The flag is set under the lock so that a worker cannot check it, miss the change and then
    // sleep through the notification. A picture already being made is finished before its thread
    // joins.
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queued_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : workers_)
    t.join();
  for (Made& m : made_)
    SDL_FreeSurface(m.surface);
}

int PictureMaker::default_workers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;
#else
  // Two keep a room's large picture from holding up its small ones.
  return std::clamp(SDL_GetCPUCount() - 1, 1, 2);
#endif
}

namespace {

// The picture of `file` made `w` × `h`, or only `piece` of it where its root lets it be cut.
SDL_Surface* rasterise(const std::filesystem::path& file, int w, int h, const PicturePiece& piece,
                       bool& uncut) {
  uncut = false;
  if (!piece.whole()) {
    std::size_t size = 0;
    char* text = static_cast<char*>(SDL_LoadFile(file.c_str(), &size));
    const std::optional<std::string> cut =
        text ? svg_piece(std::string_view(text, size), w, h, piece) : std::nullopt;
    SDL_free(text);
    if (cut) {
      SDL_RWops* rw = SDL_RWFromConstMem(cut->data(), static_cast<int>(cut->size()));
      SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, piece.w, piece.h) : nullptr;
      if (rw) SDL_RWclose(rw);
      return s;
    }
    uncut = true;
  }
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  return s;
}

}  // namespace

PictureMaker::Made PictureMaker::run(const Job& job) {
  bool uncut = false;
  SDL_Surface* s = rasterise(job.sprite->file, job.w, job.h, job.piece, uncut);
  return made_of(job, s, uncut);
}

PictureMaker::Made PictureMaker::made_of(const Job& job, SDL_Surface* s, bool uncut) {
  Made m{job.sprite, job.bucket, job.w, job.h, job.piece, s, uncut, false, {}};
  if (s) {
    m.opaque = opaque_once_closed(s);
    m.rows = s->h;
  } else {
    m.error = IMG_GetError();  // SDL keeps errors per thread
  }
  return m;
}

std::optional<PictureBands> PictureMaker::bands_of(const Job& job, long above_pixels) {
  if (job.pixels() <= above_pixels) return std::nullopt;
  return PictureBands::start(job.sprite->file, job.w, job.h, job.piece);
}

void PictureMaker::hand_to_taker(Made m) {
  std::lock_guard lock(mutex_);
  made_.push_back(std::move(m));
}

bool PictureMaker::work_on(const Job& job, PictureBands& bands, double budget_ms,
                           const std::function<void(Made)>& hand) {
  const int width = job.piece.whole() ? job.w : job.piece.w;
  const int rows = job.piece.whole() ? job.h : job.piece.h;
  // Bands sized by the frame's time are as large as it allows: each reads the picture again.
  const int most_rows = std::isinf(budget_ms) ? static_cast<int>(kBandPixels / width)
                                              : std::numeric_limits<int>::max();
  const bool made = bands.work(budget_ms, most_rows, [&](SDL_Surface* band, int first_row) {
    Made m{job.sprite, job.bucket, job.w, job.h, job.piece, band};
    m.first_row = first_row;
    m.rows = rows;
    hand(std::move(m));
  });
  if (made && !bands.done()) return false;
  if (!made) hand(run(job));  // says why, as any picture would, or replaces the bands
  return true;
}

void PictureMaker::request(const SpriteRef& sprite, int bucket, int w, int h, PicturePiece piece) {
  const Job asked{sprite, bucket, w, h, piece};
  const auto same = same_as(asked);
  {
    std::lock_guard lock(mutex_);
    if (std::any_of(queued_.begin(), queued_.end(), same) ||
        std::any_of(running_.begin(), running_.end(), same) ||
        std::any_of(made_.begin(), made_.end(), same) || (in_bands_ && same(in_bands_->job)))
      return;
    queued_.push_back(asked);
  }
  wake_.notify_one();
}

std::size_t PictureMaker::largest() const {
  std::size_t best = 0;
  for (std::size_t i = 1; i < queued_.size(); ++i)
    if (queued_[i].pixels() > queued_[best].pixels()) best = i;
  return best;
}

std::optional<PictureMaker::Made> PictureMaker::take_over(const Job& asked) {
  const auto same = same_as(asked);
  const auto made_whole = [&](const Made& m) { return same(m) && !m.band(); };
  const auto running_whole = [&](const Job& j) { return same(j) && !j.banded; };
  std::unique_lock lock(mutex_);
  if (auto q = std::find_if(queued_.begin(), queued_.end(), same); q != queued_.end()) {
    queued_.erase(q);
    return std::nullopt;
  }
  if (std::none_of(running_.begin(), running_.end(), running_whole) &&
      std::none_of(made_.begin(), made_.end(), made_whole))
    return std::nullopt;
  done_.wait(lock, [&] { return std::any_of(made_.begin(), made_.end(), made_whole); });
  const auto m = std::find_if(made_.begin(), made_.end(), made_whole);
  Made got = std::move(*m);
  made_.erase(m);
  return got;
}

PictureMaker::Made PictureMaker::make(const SpriteRef& sprite, int bucket, int w, int h,
                                      PicturePiece piece) {
  const Job asked{sprite, bucket, w, h, piece};
  std::optional<Made> got = take_over(asked);
  return got ? std::move(*got) : run(asked);
}

void PictureMaker::make_now(const SpriteRef& sprite, int bucket, int w, int h,
                            const std::function<void(Made)>& each) {
  const Job asked{sprite, bucket, w, h};
  if (std::optional<Made> got = take_over(asked)) return each(std::move(*got));
  make_here(asked, each);
}

void PictureMaker::make_here(const Job& job, const std::function<void(Made)>& hand) {
  std::optional<PictureBands> bands = bands_of(job, kBandsForMemoryAbovePixels);
  if (bands)
    work_on(job, *bands, std::numeric_limits<double>::infinity(), hand);
  else
    hand(run(job));
}

void PictureMaker::work(double budget_ms) {
  if (!workers_.empty()) return;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double ticks_per_ms = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e3;
  const auto left_ms = [&] {
    return budget_ms - static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks_per_ms;
  };
  do {
    if (!in_bands_) {
      Job job;
      {
        std::lock_guard lock(mutex_);
        if (queued_.empty()) return;
        const auto at = queued_.begin() + static_cast<std::ptrdiff_t>(largest());
        job = std::move(*at);
        queued_.erase(at);
      }
      std::optional<PictureBands> bands = bands_of(
          job, std::isinf(budget_ms) ? kBandsForMemoryAbovePixels : kBandsForTimeAbovePixels);
      if (!bands) {
        hand_to_taker(run(job));
        continue;
      }
      in_bands_.emplace(InBands{std::move(job), std::move(*bands)});
    }
    if (!work_on(in_bands_->job, in_bands_->bands, left_ms(),
                 [this](Made m) { hand_to_taker(std::move(m)); }))
      return;  // the bands took what the frame had
    in_bands_.reset();
  } while (left_ms() > 0);
}

std::vector<PictureMaker::Made> PictureMaker::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(made_, {});
}

std::vector<PictureMaker::Made> PictureMaker::finish() {
  if (workers_.empty()) {
    // With an endless budget the loop ends only when the queue is empty.
    work(std::numeric_limits<double>::infinity());
  } else {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queued_.empty() && running_.empty(); });
  }
  return take();
}

void PictureMaker::drop_queued() {
  std::lock_guard lock(mutex_);
  queued_.clear();
}

void PictureMaker::worker_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (stopping_) return;
    const auto at = queued_.begin() + static_cast<std::ptrdiff_t>(largest());
    Job job = std::move(*at);
    queued_.erase(at);
    job.banded = job.pixels() > kBandsForMemoryAbovePixels;
    running_.push_back(job);
    lock.unlock();
    make_here(job, [this](Made m) { hand_to_taker(std::move(m)); });
    lock.lock();
    std::erase_if(running_, same_as(job));
    done_.notify_all();
  }
}

}  // namespace engine
