// The rooms are the table files game/state/rooms/room1.json, room2.json, ..., counted as the build
// counts them.
import { readdirSync } from 'node:fs';
import { join } from 'node:path';

export function roomNumbers(root) {
  const count = readdirSync(join(root, 'game/state/rooms')).filter((f) => /^room\d+\.json$/.test(f)).length;
  return Array.from({ length: count }, (_, i) => i + 1);
}
