// Fingers on a page's touch screen, through DevTools touch events. Each touch is followed by two
// animation frames, so the game sees every step in a frame of its own however slowly this machine
// draws them. A start or a move names every finger still down; an end names the one that lifts.
export async function touchScreen(context, page) {
  const cdp = await context.newCDPSession(page);
  const down = new Map();
  const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  async function touch(type, id, point) {
    const lifted = type === 'touchEnd' ? [[id, down.get(id)]] : null;
    if (lifted) down.delete(id); else down.set(id, point);
    const touchPoints = (lifted ?? [...down]).map(([i, q]) => ({ x: q.x, y: q.y, id: i, radiusX: 8, radiusY: 8 }));
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await frames();
  }
  // Finger `id`, down already, moves in even steps from where it is to `to`.
  async function moveTo(id, to, steps) {
    const from = down.get(id);
    for (let i = 1; i <= steps; ++i)
      await touch('touchMove', id, { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
  }
  // Finger `id` lands on `a`, moves to `b` in `steps` and lifts there.
  async function slide(id, a, b, steps) {
    await touch('touchStart', id, a);
    await moveTo(id, b, steps);
    await touch('touchEnd', id);
  }
  return { cdp, touch, moveTo, slide };
}
