#pragma once
// Rasterises SVG pictures into surfaces away from the frame: on worker threads where the platform
// has them, otherwise a bounded amount at each call of work() on the calling thread. A large
// picture comes in bands of rows, so that the taker can send each to its texture and the whole
// never needs to be in memory. Only the renderer's thread asks and takes; surfaces never touch the
// renderer here, so the workers call nothing but SDL_image's SVG loader and surface code, which
// keep no shared state.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/picture_bands.h"
#include "engine/render/sprite.h"
#include "engine/render/svg_root.h"

struct SDL_Surface;

namespace engine {

class PictureMaker {
 public:
  struct Made {
    SpriteRef sprite;
    int bucket = 0;
    int w = 0, h = 0;    // the size asked
    PicturePiece piece;  // as asked
    // Null when the picture could not be made; `error` says why.
    SDL_Surface* surface = nullptr;
    bool uncut = false;   // the piece could not be cut out: `surface` is the whole picture
    bool opaque = false;  // of a whole picture; a band's taker judges the picture itself
    std::string error;
    // The rows `surface` holds of the `rows` the picture has: all of them, or a band. A picture's
    // bands are taken in order from its first row on; a picture made whole may yet come after
    // bands of it, and replaces them.
    int first_row = 0, rows = 0;
    bool band() const;
  };

  // `workers` threads; 0 makes pictures only in work(), make() and finish().
  explicit PictureMaker(int workers);
  ~PictureMaker();
  PictureMaker(const PictureMaker&) = delete;
  PictureMaker& operator=(const PictureMaker&) = delete;

  // The workers this machine can spare for pictures (none in a browser build without threads).
  static int default_workers();

  // Asks for `piece` of `sprite` made `w` × `h` pixels, under the size `bucket`; nothing if
  // already asked. The largest pictures are made first: they take longest.
  void request(const SpriteRef& sprite, int bucket, int w, int h, PicturePiece piece = {});
  // The picture at once and whole: taken over from the workers when one makes it whole, made here
  // otherwise.
  Made make(const SpriteRef& sprite, int bucket, int w, int h, PicturePiece piece = {});
  // The same, handed to `each`; a large picture made here comes a band at a time, as the workers
  // make it, so that its whole pixels need never be in memory.
  void make_now(const SpriteRef& sprite, int bucket, int w, int h,
                const std::function<void(Made)>& each);
  // Without workers: makes asked pictures here until `budget_ms` has passed, at least one. A large
  // picture is made over several calls, a few bands at a time, so one frame never makes all of it.
  void work(double budget_ms);
  // What is made and not yet taken; the caller owns the surfaces.
  std::vector<Made> take();
  // Waits for every asked picture and takes them all.
  std::vector<Made> finish();
  // Forgets what has not been started; a picture begun in bands is finished, as a worker's is.
  void drop_queued();

 private:
  struct Job {
    SpriteRef sprite;
    int bucket = 0, w = 0, h = 0;
    PicturePiece piece;
    bool banded = false;  // a worker makes it in bands, so it never arrives whole at once
    long pixels() const {
      return piece.whole() ? static_cast<long>(w) * h : static_cast<long>(piece.w) * piece.h;
    }
  };
  // Matches a job, or a made picture, asked as `asked`.
  static auto same_as(const Job& asked) {
    return [&asked](const auto& j) {
      return j.sprite == asked.sprite && j.bucket == asked.bucket && j.piece == asked.piece;
    };
  }
  static Made run(const Job& job);
  static Made made_of(const Job& job, SDL_Surface* surface, bool uncut);
  // The bands of `job`, when it is large enough to be made so and can be cut so.
  static std::optional<PictureBands> bands_of(const Job& job, long above_pixels);
  // `asked`, wanted at once: a worker's picture of it once made whole; nothing when it was only
  // queued (it no longer is) or never asked, for the caller to make.
  std::optional<Made> take_over(const Job& asked);
  // Makes bands of `job` within `budget_ms` and hands them over; true when it is no longer in
  // hand (all made, or one failed and the whole was made at once and handed over instead).
  bool work_on(const Job& job, PictureBands& bands, double budget_ms,
               const std::function<void(Made)>& hand);
  // Makes `job` on this thread with no time bound and hands it over: in bands when it is large.
  void make_here(const Job& job, const std::function<void(Made)>& hand);
  // Leaves `m` for take().
  void hand_to_taker(Made m);
  // The index of the largest queued job; the queue is not empty.
  std::size_t largest() const;
  void worker_loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> queued_;
  std::vector<Job> running_;
  std::vector<Made> made_;
  std::vector<std::thread> workers_;
  struct InBands {
    Job job;
    PictureBands bands;
  };
  std::optional<InBands> in_bands_;  // only without workers, on the calling thread
  bool stopping_ = false;
};

}  // namespace engine
