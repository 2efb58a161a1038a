// A phone in headless Chromium (Debian's, never a downloaded one) and a finger on its screen; the
// desktop build beside it for what the same play gives there.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

// WebGL 2 in headless Chromium is drawn in software (SwiftShader); the networking flags keep
// Chromium from calling out, which this machine's closed network would refuse anyway.
const CHROMIUM_FLAGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-default-apps',
];

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(folder, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set CHROMIUM)');
}

export function launchChromium(moreFlags = []) {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: [...CHROMIUM_FLAGS, ...moreFlags] });
}

// Console errors and uncaught exceptions of a page, as they come.
export function watchErrors(page) {
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  return errors;
}

export function nextFrames(page, count = 1) {
  return page.evaluate((frames) => new Promise((resolve) => {
    const step = () => (--frames <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
}

// Resolves once the game has drawn its first frame and gone past the title, which a cold start
// shows for a moment in the entry scene.
export async function gameStarted(page, timeout = 120000) {
  await page.waitForFunction(() => window.daub && window.daub.firstFrameAt !== null, null,
                             { timeout, polling: 100 });
  await page.waitForFunction(() => window.daub.scene() !== 'Entry', null,
                             { timeout: 30000, polling: 100 });
}

export function keys(page) {
  return page.evaluate(() => window.daub.keys());
}

export function scene(page) {
  return page.evaluate(() => window.daub.scene());
}

// The game's screen rectangles (as daub replay --layout prints them) in the page's CSS pixels.
export async function layout(page) {
  const report = await page.evaluate(() => window.daub.layout());
  const css = (rect) => ({
    ...rect,
    ...Object.fromEntries(['x', 'y', 'w', 'h'].map((side) => [side, rect[side] / PHONE.deviceScaleFactor])),
  });
  return {
    sponges: (report.sponges || []).map(css),
    hud: Object.fromEntries(Object.entries(report.hud || {}).map(([name, rect]) => [name, css(rect)])),
  };
}

export function centre(rect) {
  return [rect.x + rect.w / 2, rect.y + rect.h / 2];
}

// Where each sponge shows, in the order of the level's sponges.
export async function sponges(page) {
  return (await layout(page)).sponges.map(centre);
}

// Waits until the sponges have stood still for `frames` frames and `seconds` in a row (intros,
// moves, paint). The game's clock is the page's, so the player's idle prompts (the free-draw
// offer after a minute untouched) come by time, not by frames: waits are kept short in both.
export async function spongesSettle(page, { frames = 3, seconds = 0.3, timeout = 30000 } = {}) {
  const until = Date.now() + timeout;
  let last = '';
  let still = 0;
  let stillSince = Date.now();
  while (still < frames || Date.now() - stillSince < seconds * 1000) {
    if (Date.now() > until) throw new Error('the sponges never stood still: ' + last);
    await nextFrames(page);
    const now = JSON.stringify(await sponges(page));
    if (now === last && now !== '[]') {
      ++still;
    } else {
      still = 0;
      stillSince = Date.now();
    }
    last = now;
  }
  return JSON.parse(last);
}

const DIRECTIONS = { UP: [0, -1], DOWN: [0, 1], LEFT: [-1, 0], RIGHT: [1, 0] };

// A finger on the canvas: down on sponge `k`, a tenth of the screen's height in `direction` in
// three frames (the game takes a swipe past 2 % of the screen's height), up.
export class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  static async on(page) {
    return new Finger(page, await page.context().newCDPSession(page));
  }

  async touch(type, point) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: point ? [{ x: point[0], y: point[1], id: 1 }] : [],
    });
    await nextFrames(this.page);
  }

  async swipe(from, direction) {
    const [dx, dy] = DIRECTIONS[direction];
    const reach = PHONE.viewport.height / 10;
    await this.touch('touchStart', from);
    const steps = 3;
    for (let i = 1; i <= steps; ++i)
      await this.touch('touchMove', [from[0] + (dx * reach * i) / steps, from[1] + (dy * reach * i) / steps]);
    await this.touch('touchEnd', null);
  }

  // Plays the solver's moves ("K:DIR ..."), each once the sponges stand still.
  async play(moves) {
    for (const move of moves) {
      const [k, direction] = move.split(':');
      const points = await spongesSettle(this.page);
      await this.swipe(points[Number(k)], direction);
    }
  }
}

// --- the desktop build ------------------------------------------------------------------------

export function desktop(args) {
  const daub = process.env.DAUB;
  if (!daub) throw new Error('DAUB names no desktop build of daub');
  return execFileSync(daub, args, { encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null' } });
}

export function level(relative) {
  return path.join(process.env.DAUB_ASSETS, 'Resources/Levels', relative);
}

// The solver's swipes for a level, as "K:DIR" words.
export function solve(file) {
  return desktop(['solve', file]).split('\n')[0].trim().split(/\s+/);
}

// The desktop's report (board, keys, log) after replaying `moves` on `file` with the store in
// `dataDir`.
export function replayReport(file, moves, dataDir, options = []) {
  return JSON.parse(desktop(['--data-dir', dataDir, 'replay', file, '--moves', moves.join(' '), ...options]));
}

export function temporaryFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), name + '-'));
}
