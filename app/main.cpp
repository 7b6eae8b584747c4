/*
 * Parses the command line, then prints help, reports bad arguments with exit code 2, dumps the
 * rooms as JSON, or runs the game for its exit code.
 */
#include <cstdio>

#include "app/cli.h"
#include "app/game_app.h"
#include "game/state/room_dump.h"

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::parse_args(argc, argv);
  if (parsed.help) {
    std::fputs(app::usage_text().c_str(), stdout);
    return 0;
  }
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options->dump_rooms) {
    std::puts(game::DumpRoomsJson().c_str());
    return 0;
  }
  return app::run_game(*parsed.options);
}
