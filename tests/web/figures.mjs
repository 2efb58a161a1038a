// Figures of the browser build, printed as one JSON object (not a test: nothing is asserted).
// The site's transfer sizes; time from navigation to the first frame; frame time (mean, p99) of
// the tutorial's start in the phone profile, beside the desktop's offscreen frame of the same
// scene at the same size on this machine; the longest frame while the hint searches on the pack's
// largest level. Run through tests/web/run --figures, which sets the environment.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  PHONE, centre, desktop, gameStarted, keys, launchChromium, layout, spongesSettle, temporaryFolder,
} from './phone.mjs';
import { serveSite } from './site_server.mjs';

const FRAMES = 300;
const SIZE = `${PHONE.viewport.width * PHONE.deviceScaleFactor}x${PHONE.viewport.height * PHONE.deviceScaleFactor}`;
// The pack's largest level by the solver's states (Qel0100, 252 thousand), the road's last main
// level; position 100 of the road is neither a hard slot nor the level that offers one.
const LARGEST_LEVEL = { CURR_LVL_IND: 99, NEXT_LVL_IND: 100, IN_GAME_LVL: 100, Money: 10000 };

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
  return {
    frames: times.length,
    meanMs: +mean.toFixed(3),
    p99Ms: +sorted[Math.floor(0.99 * (sorted.length - 1))].toFixed(3),
    longestMs: +sorted[sorted.length - 1].toFixed(3),
  };
}

// Milliseconds of each main-loop iteration (the game's whole frame), through Emscripten's hooks
// around it. The browser draws in another process: with `finished`, each frame also waits for
// its drawing to be done (a one-pixel read), as the desktop's offscreen frame does (glFinish).
function timeFrames(page, count, finished) {
  return page.evaluate(([frames, finish]) => new Promise((resolve) => {
    const times = [];
    const gl = Module.canvas.getContext('webgl2');
    const pixel = new Uint8Array(4);
    let began = 0;
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = () => {
      if (finish) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push(performance.now() - began);
      if (times.length >= frames) {
        Module.preMainLoop = Module.postMainLoop = undefined;
        resolve(times);
      }
    };
  }), [count, finished]);
}

// A desktop store past the tutorial with the road moved to the largest level, made by the desktop
// build and set with Python's sqlite3 (the store's table is settings(key, value)).
function storeAtLargestLevel() {
  const folder = temporaryFolder('daub-figures-store');
  desktop(['--data-dir', folder, 'autoplay', '--levels', '1']);
  const file = path.join(folder, 'settings.sqlite3');
  execFileSync('python3', ['-c', `
import json, sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    for key, value in json.loads(sys.argv[2]).items():
        db.execute("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)", (key, value))
`, file, JSON.stringify(LARGEST_LEVEL)]);
  const bytes = fs.readFileSync(file);
  fs.rmSync(folder, { recursive: true, force: true });
  return bytes;
}

// Puts `bytes` where the game's saves folder (/data, on IndexedDB through Emscripten's IDBFS)
// finds settings.sqlite3 when it loads, from a page of the site's own origin.
async function seedSaves(page, url, bytes) {
  await page.goto(url + 'manifest.webmanifest');
  await page.evaluate((contents) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/data', 21);
    request.onupgradeneeded = () => {
      const store = request.result.createObjectStore('FILE_DATA');
      store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      const now = new Date();
      store.put({ timestamp: now, mode: 0o40777 }, '/data');
      store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(contents) }, '/data/settings.sqlite3');
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
    };
  }), [...bytes]);
}

async function tap(page, control) {
  await page.waitForFunction((name) => window.daub.layout().hud[name], control, { timeout: 60000 });
  await page.touchscreen.tap(...centre((await layout(page)).hud[control]));
}

function transfer(file) {
  const bytes = fs.readFileSync(path.join(process.env.DAUB_SITE, file));
  return { bytes: bytes.length, gzipBytes: zlib.gzipSync(bytes, { level: 9 }).length };
}

const figures = {};
const site = await serveSite(process.env.DAUB_SITE);
const browser = await launchChromium();
try {
  // The tutorial's start, on a first visit.
  const page = await (await browser.newContext(PHONE)).newPage();
  await page.goto(site.url);
  await gameStarted(page);
  figures.navigationToFirstFrameMs = +(await page.evaluate(() => window.daub.firstFrameAt)).toFixed(1);
  await spongesSettle(page);
  figures.browserTutorialFrame = summary(await timeFrames(page, FRAMES, true));
  figures.browserTutorialFrameWithoutDrawing = summary(await timeFrames(page, FRAMES, false));
  await page.close();

  const folder = temporaryFolder('daub-figures');
  const stats = JSON.parse(desktop(['--headless', '--data-dir', folder, '--frames', String(FRAMES + 60), '--size', SIZE,
                                    '--screenshot', path.join(folder, 'last.png'), '--stats']).trim().split('\n').pop());
  fs.rmSync(folder, { recursive: true, force: true });
  figures.desktopOffscreenTutorialFrame = stats.frameMs;
  figures.browserOverDesktop = {
    mean: +(figures.browserTutorialFrame.meanMs / stats.frameMs.mean).toFixed(2),
    p99: +(figures.browserTutorialFrame.p99Ms / stats.frameMs.p99).toFixed(2),
  };

  // The hint on the largest level: the road moved there, the map's Play, then HINT.
  const hinted = await (await browser.newContext(PHONE)).newPage();
  await seedSaves(hinted, site.url, storeAtLargestLevel());
  await hinted.goto(site.url);
  await gameStarted(hinted);
  await tap(hinted, 'play');
  await hinted.waitForFunction(() => window.daub.scene() === 'MainFinal', null, { timeout: 60000 });
  await spongesSettle(hinted);
  figures.hintLevel = (Object.values((await layout(hinted)).hud).find((control) => /^level /i.test(control.text ?? '')) ?? {}).text;
  // From the shown level 10 on, a review prompt comes first; the player answers "Not now".
  await tap(hinted, 'notNow');
  await spongesSettle(hinted);
  // The search runs on the page's thread, so these frames are timed without the drawing, which
  // SwiftShader does in another process: the same level's frames before the tap beside them.
  figures.browserLevelFrameBeforeHint = summary(await timeFrames(hinted, FRAMES / 2, false));
  const coins = (await keys(hinted)).Money;
  const hintFrames = timeFrames(hinted, FRAMES, false);
  await tap(hinted, 'hint');
  figures.browserHintFrames = summary(await hintFrames);
  figures.browserHintFrames.coinsPaid = coins - (await keys(hinted)).Money;
  await hinted.close();
} finally {
  await browser.close();
  await site.stop();
}
const files = ['daub.wasm', 'daub.data', 'daub.js', 'index.html'];
figures.transfer = Object.fromEntries(files.map((file) => [file, transfer(file)]));
figures.transfer.total = {
  bytes: files.reduce((sum, file) => sum + figures.transfer[file].bytes, 0),
  gzipBytes: files.reduce((sum, file) => sum + figures.transfer[file].gzipBytes, 0),
};
console.log(JSON.stringify(figures, null, 2));
