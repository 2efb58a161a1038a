// The browser build played as a player would on a phone: touch swipes on the canvas, progress
// kept in the browser's storage, one tab at a time, offline after a first visit, and a picture
// like the desktop's. The tests run in order: each goes on from the one before.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { PNG } from 'pngjs';

import {
  Finger, PHONE, desktop, gameStarted, keys, launchChromium, level, nextFrames, replayKeys,
  scene, solve, spongesSettle, temporaryFolder, watchErrors,
} from './phone.mjs';
import { serveSite } from './site_server.mjs';

// Mean absolute difference per channel (0..255) that still counts as the same picture: software
// GL in the browser and Mesa on the desktop round and smooth edges a little differently.
const SCREENSHOT_TOLERANCE = 4;

const TUTORIAL = level('TUTORIAL/Tutorial1.json');
const LEVEL_1 = level('MAIN_LEVELS/Qel0001.json');

let browser;
let context;
let site;
let page;
let errors;
const desktopRun = {};

before(async () => {
  // What the desktop stores after the same play: the tutorial, then level 1.
  desktopRun.tutorialMoves = solve(TUTORIAL);
  desktopRun.level1Moves = solve(LEVEL_1);
  const road = temporaryFolder('daub-desktop-road');
  desktopRun.afterTutorial = replayKeys(TUTORIAL, desktopRun.tutorialMoves, road);
  const picture = temporaryFolder('daub-desktop-picture');
  fs.cpSync(road, picture, { recursive: true });
  desktopRun.afterLevel1 = replayKeys(LEVEL_1, desktopRun.level1Moves, road);
  desktopRun.level1Start = path.join(picture, 'level1-start.png');
  desktop(['replay', LEVEL_1, '--data-dir', picture, '--after', '3', '--screenshot',
           desktopRun.level1Start, '--size',
           `${PHONE.viewport.width * PHONE.deviceScaleFactor}x${PHONE.viewport.height * PHONE.deviceScaleFactor}`]);

  site = await serveSite(process.env.DAUB_SITE);
  browser = await launchChromium();
  context = await browser.newContext(PHONE);
  page = await context.newPage();
  errors = watchErrors(page);
});

after(async () => {
  await browser?.close();
  await site?.stop();
});

function subset(all, names) {
  return Object.fromEntries(Object.keys(names).map((name) => [name, all[name]]));
}

test('a browser without WebGL 2 is told so in words, and the game is not fetched', async () => {
  const plain = await launchChromium(['--disable-webgl2']);
  try {
    const tab = await (await plain.newContext(PHONE)).newPage();
    await tab.goto(site.url);
    await tab.waitForSelector('#stop', { state: 'visible' });
    assert.match(await tab.textContent('#stop-text'), /WebGL 2/);
    assert.equal(await tab.isHidden('#loading'), true);
    assert.ok(!site.requests.some((asked) => asked.endsWith('.wasm')), 'no wasm was asked for');
  } finally {
    await plain.close();
  }
});

test('the page loads and draws the game with no console error', async () => {
  await page.goto(site.url);
  await gameStarted(page);
  await nextFrames(page, 30);
  assert.deepEqual(errors, []);
  assert.equal(await scene(page), 'Tutorial');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight];
  });
  assert.deepEqual(canvas, [1170, 2532, 390, 844], 'the canvas fills the viewport at 3 pixels a CSS pixel');
  assert.equal(await page.isHidden('#loading'), true);
});

test('the tutorial is played by touch swipes and the level after it starts', async () => {
  const finger = await Finger.on(page);
  await finger.play(desktopRun.tutorialMoves);
  await page.waitForFunction(() => window.daub.scene() === 'MainFinal', null, { timeout: 60000 });
  await spongesSettle(page);
  assert.deepEqual(subset(await keys(page), desktopRun.afterTutorial), desktopRun.afterTutorial);
  assert.deepEqual(errors, []);
});

test('level 1 starts looking as it does on the desktop', async () => {
  await nextFrames(page, 120);
  const browserShot = PNG.sync.read(await page.screenshot());
  const desktopShot = PNG.sync.read(fs.readFileSync(desktopRun.level1Start));
  assert.deepEqual([browserShot.width, browserShot.height], [desktopShot.width, desktopShot.height]);
  let sum = 0;
  const channels = [0, 1, 2];
  for (let i = 0; i < browserShot.data.length; i += 4)
    for (const c of channels) sum += Math.abs(browserShot.data[i + c] - desktopShot.data[i + c]);
  const meanDifference = sum / ((browserShot.data.length / 4) * channels.length);
  console.log(`level 1 start: mean absolute difference ${meanDifference.toFixed(2)} per channel`);
  if (meanDifference > SCREENSHOT_TOLERANCE) {
    const kept = path.join(path.dirname(desktopRun.level1Start), 'browser-level1-start.png');
    fs.writeFileSync(kept, PNG.sync.write(browserShot));
    assert.fail(`the pictures differ by ${meanDifference.toFixed(2)} per channel (at most ` +
                `${SCREENSHOT_TOLERANCE}); browser: ${kept}, desktop: ${desktopRun.level1Start}`);
  }
});

test('level 1 is won by touch swipes and stores what the desktop stores', async () => {
  const finger = await Finger.on(page);
  await finger.play(desktopRun.level1Moves);
  const expected = desktopRun.afterLevel1;
  await page.waitForFunction((want) => {
    const have = window.daub.keys();
    return Object.keys(want).every((name) => have[name] === want[name]);
  }, expected, { timeout: 60000, polling: 200 });
  assert.deepEqual(subset(await keys(page), expected), expected);
  assert.deepEqual(errors, []);
});

test('a reload keeps the progress', async () => {
  const before = await keys(page);
  await page.reload();
  await gameStarted(page);
  assert.deepEqual(await keys(page), before);
  assert.equal(await scene(page), 'MainFinal', 'a won tutorial is not played again');
});

test('a second tab of the game is refused while the first plays', async () => {
  const second = await context.newPage();
  await second.goto(site.url);
  await second.waitForSelector('#stop', { state: 'visible', timeout: 60000 });
  assert.match(await second.textContent('#stop-text'), /already open in another tab/);
  assert.equal(await second.evaluate(() => window.daub.firstFrameAt), null);
  await second.close();
});

test('a closed tab keeps the progress, and the game starts offline after the first visit', async () => {
  const progress = await keys(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  await site.stop();
  await context.setOffline(true);
  page = await context.newPage();
  errors = watchErrors(page);
  await page.goto(site.url);
  await gameStarted(page);
  assert.deepEqual(await keys(page), progress);
  assert.deepEqual(errors, []);
});
