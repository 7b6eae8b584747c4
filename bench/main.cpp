// chores_bench: the room benchmark by default; "--micro" runs the engine's micro benchmarks
// (Google Benchmark flags follow it), "--screens DIR" saves the rooms' pictures, "--compare A B
// [MARKS]" compares two such folders (and maps what differs into MARKS), "--bot" runs only the
// headless pass and prints the bot's speed, "--window" only the window figures, "--update" each
// room's worst frame update, "--build" how long each room took to build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>

#include "bench/room_bench.h"
#include "bench/screen_compare.h"

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--micro") {
    argv[1] = argv[0];
    int n = argc - 1;
    benchmark::Initialize(&n, argv + 1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  if (first == "--bot" && argc == 2) return bench::run_bot_bench();
  if (first == "--window" && argc == 2) return bench::run_window_bench();
  if (first == "--update" && argc == 2) return bench::run_update_bench();
  if (first == "--build" && argc == 2) return bench::run_build_bench();
  if (first == "--screens" && argc == 3) return bench::save_room_screens(argv[2]);
  if (first == "--compare" && (argc == 4 || argc == 5))
    return bench::compare_screens(argv[2], argv[3], argc == 5 ? argv[4] : "");
  if (argc > 1) {
    std::fprintf(
        stderr,
        "usage: chores_bench [--micro [benchmark flags] | --bot | --window | --update | --build | "
        "--screens DIR | "
        "--compare A B [MARKS]]\n");
    return 2;
  }
  return bench::run_room_bench();
}
