#include "engine/render/picture_maker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

bool fully_opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = s->format->BytesPerPixel == 4;
  const Uint32 amask = s->format->Amask;
  for (int y = 0; opaque && y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

bool close_opaque_edges(SDL_Surface* s) {
  if (!s->format->Amask || s->format->BytesPerPixel != 4 || s->w < 64 || s->h < 64)
    return false;  // small pictures cost little to blend
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const Uint32 amask = s->format->Amask;
  auto at = [s](int x, int y) -> Uint32& {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
  };
  bool inside_opaque = true;
  for (int y = 1; inside_opaque && y < s->h - 1; ++y)
    for (int x = 1; x < s->w - 1; ++x)
      if ((at(x, y) & amask) != amask) {
        inside_opaque = false;
        break;
      }
  if (inside_opaque)
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; x += (y == 0 || y == s->h - 1) ? 1 : s->w - 1) {
        Uint32& p = at(x, y);
        // An edge the picture's outline leaves uncovered takes the colour next to it.
        if ((p & amask) == 0) p = at(std::clamp(x, 1, s->w - 2), std::clamp(y, 1, s->h - 2));
        p |= amask;
      }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return inside_opaque;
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
  if (s)
    m.opaque = fully_opaque(s) || close_opaque_edges(s);
  else
    m.error = IMG_GetError();  // SDL keeps errors per thread
  return m;
}

bool PictureMaker::start_bands(const Job& job) {
  // Smaller pictures take a few milliseconds at most, even on a slow tablet.
  constexpr long kBandsAbovePixels = 1L << 17;
  if (job.pixels() <= kBandsAbovePixels) return false;
  std::optional<PictureBands> bands =
      PictureBands::start(job.sprite->file, job.w, job.h, job.piece);
  if (!bands) return false;
  in_bands_.emplace(InBands{job, std::move(*bands)});
  return true;
}

bool PictureMaker::work_on_bands(double budget_ms) {
  InBands& in = *in_bands_;
  Made m;
  if (!in.bands.work(budget_ms))
    m = run(in.job);  // the whole at once says why, as any picture would
  else if (in.bands.done())
    m = made_of(in.job, in.bands.take(), false);
  else
    return false;
  in_bands_.reset();
  std::lock_guard lock(mutex_);
  made_.push_back(std::move(m));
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

PictureMaker::Made PictureMaker::make(const SpriteRef& sprite, int bucket, int w, int h,
                                      PicturePiece piece) {
  const Job asked{sprite, bucket, w, h, piece};
  const auto same = same_as(asked);
  // Finished here, and then taken as any made picture is.
  if (in_bands_ && same(in_bands_->job)) work_on_bands(std::numeric_limits<double>::infinity());
  std::unique_lock lock(mutex_);
  if (auto q = std::find_if(queued_.begin(), queued_.end(), same); q != queued_.end()) {
    queued_.erase(q);
  } else if (std::any_of(running_.begin(), running_.end(), same) ||
             std::any_of(made_.begin(), made_.end(), same)) {
    done_.wait(lock, [&] { return std::any_of(made_.begin(), made_.end(), same); });
    const auto m = std::find_if(made_.begin(), made_.end(), same);
    Made got = std::move(*m);
    made_.erase(m);
    return got;
  }
  lock.unlock();
  return run(asked);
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
      // With no bound (finish), bands would only cost more.
      if (std::isinf(budget_ms) || !start_bands(job)) {
        Made m = run(job);
        std::lock_guard lock(mutex_);
        made_.push_back(std::move(m));
        continue;
      }
    }
    if (!work_on_bands(left_ms())) return;  // the bands took what the frame had
  } while (left_ms() > 0);
}

std::vector<PictureMaker::Made> PictureMaker::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(made_, {});
}

std::vector<PictureMaker::Made> PictureMaker::finish() {
  if (workers_.empty()) {
    work(std::numeric_limits<double>::infinity());
  } else {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queued_.empty() && running_.empty(); });
  }
  return take();
}

void PictureMaker::drop_queued() {
  in_bands_.reset();
  std::lock_guard lock(mutex_);
  queued_.clear();
}

void PictureMaker::worker_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (stopping_) return;
    const auto at = queued_.begin() + static_cast<std::ptrdiff_t>(largest());
    const Job job = std::move(*at);
    queued_.erase(at);
    running_.push_back(job);
    lock.unlock();
    Made m = run(job);
    lock.lock();
    std::erase_if(running_, same_as(job));
    made_.push_back(std::move(m));
    done_.notify_all();
  }
}

}  // namespace engine
