#pragma once
// Every class-wide value of the game as at program start, for a process that runs the game more
// than once (the tests run many in one): nothing one run left reaches the next.

namespace game {

void ResetClassState();

}  // namespace game
