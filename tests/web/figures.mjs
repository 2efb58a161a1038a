// Figures of the browser build, printed as one JSON object (not a test: nothing is asserted).
// Time from navigation to the first frame; frame time (mean, p99) of the tutorial's start in the
// phone profile, beside the desktop's offscreen frame of the same scene; the longest frame while
// the hint searches on level 1. Run through tests/web/run --figures, which sets the environment.
import fs from 'node:fs';
import path from 'node:path';

import { Finger, PHONE, desktop, gameStarted, launchChromium, level, nextFrames, solve, temporaryFolder } from './phone.mjs';
import { serveSite } from './site_server.mjs';

const FRAMES = 300;

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
  return { frames: times.length, meanMs: +mean.toFixed(3), p99Ms: +sorted[Math.floor(0.99 * (sorted.length - 1))].toFixed(3), longestMs: +sorted[sorted.length - 1].toFixed(3) };
}

// Milliseconds of each main-loop iteration, through Emscripten's hooks around it.
async function timeFrames(page, count) {
  return page.evaluate((frames) => new Promise((resolve) => {
    const times = [];
    let began = 0;
    Module.preMainLoop = () => { began = performance.now(); };
    Module.postMainLoop = () => {
      times.push(performance.now() - began);
      if (times.length >= frames) {
        Module.preMainLoop = Module.postMainLoop = undefined;
        resolve(times);
      }
    };
  }), count);
}

const site = await serveSite(process.env.DAUB_SITE);
const browser = await launchChromium();
const figures = {};
try {
  const page = await (await browser.newContext(PHONE)).newPage();
  await page.goto(site.url);
  await gameStarted(page);
  figures.navigationToFirstFrameMs = +(await page.evaluate(() => window.daub.firstFrameAt)).toFixed(1);
  await nextFrames(page, 60);
  figures.browserTutorialFrame = summary(await timeFrames(page, FRAMES));

  const size = `${PHONE.viewport.width * PHONE.deviceScaleFactor}x${PHONE.viewport.height * PHONE.deviceScaleFactor}`;
  const folder = temporaryFolder('daub-figures');
  const stats = JSON.parse(desktop(['--headless', '--data-dir', folder, '--frames', String(FRAMES + 60), '--size', size, '--screenshot', path.join(folder, 'last.png'), '--stats']).trim().split('\n').pop());
  figures.desktopOffscreenTutorialFrame = stats;

  // The hint on level 1: the tutorial first, then a tap on the HINT button (bottom right).
  const finger = await Finger.on(page);
  await finger.play(solve(level('TUTORIAL/Tutorial1.json')));
  await page.waitForFunction(() => window.daub.scene() === 'MainFinal', null, { timeout: 60000 });
  await nextFrames(page, 120);
  const hintFrames = timeFrames(page, 300);
  await page.touchscreen.tap(PHONE.viewport.width * 0.74, PHONE.viewport.height * 0.916);
  figures.browserHintFrames = summary(await hintFrames);
} finally {
  await browser.close();
  await site.stop();
}
for (const file of ['daub.wasm', 'daub.data', 'daub.js'])
  if (fs.existsSync(path.join(process.env.DAUB_SITE, file)))
    figures[file + 'Bytes'] = fs.statSync(path.join(process.env.DAUB_SITE, file)).size;
console.log(JSON.stringify(figures, null, 2));
