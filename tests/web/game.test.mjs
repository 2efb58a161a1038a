// The browser build played as a player would on a phone: touch swipes on the canvas, progress
// kept in the browser's storage, one tab at a time, offline after a first visit, and a picture
// like the desktop's. The tests run in order: each goes on from the one before.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { PNG } from 'pngjs';

import {
  Finger, PHONE, centre, desktop, gameStarted, keys, launchChromium, layout, level, nextFrames,
  replayReport, scene, solve, spongesSettle, temporaryFolder, watchErrors,
} from './phone.mjs';
import { serveSite } from './site_server.mjs';

// The browser's picture of level 1 against the desktop's: software GL in the browser
// (SwiftShader) and Mesa on the desktop round and smooth edges a little differently, and the
// current level's dot pulses. Measured: 0.07 mean, 0.2 % of the pixels off.
const PICTURE_TOLERANCE = {
  meanDifference: 1.0,     // mean absolute difference per channel, of 255
  pixelsOffPercent: 1.0,   // pixels whose channels differ by more than 16 on average
};

const DESKTOP_PICTURE_SECONDS = 3;  // after the level's start
// The tutorial's swipes, in the order its gate lets them through: its sequence file, whose
// numbers count RIGHT, UP, LEFT, DOWN.
const TUTORIAL_MOVES = JSON.parse(fs.readFileSync(level('TUTORIAL/Tutorial1_sequence.txt'), 'utf8'))
  .tutorialSequence.map((step) => '0:' + ['RIGHT', 'UP', 'LEFT', 'DOWN'][step]);
const LEVEL_1 = level('MAIN_LEVELS/Qel0001.json');
// What the desktop reports for a key the store does not hold yet (daub replay's defaults).
const UNSTORED = { IN_GAME_LVL: 0, Money: 0, RETRIES: 0, CURR_LVL_IND: 0, NEXT_LVL_IND: 1 };

let browser;
let context;
let site;
let page;
let errors;
const desktopRun = {};
let keptPicture = false;
let level1StartedAt = 0;  // when the page's scene became level 1's  // the desktop's folder stays when a differing picture is kept beside it

before(async () => {
  // The same road on the desktop: the tutorial through its own scene, then level 1's start
  // (its keys and picture, on a copy) and level 1 won by the solver's swipes.
  const road = temporaryFolder('daub-desktop-road');
  desktop(['--data-dir', road, 'autoplay', '--levels', '1']);
  const picture = temporaryFolder('daub-desktop-picture');
  fs.cpSync(road, picture, { recursive: true });
  desktopRun.level1Start = path.join(picture, 'level1-start.png');
  desktopRun.afterTutorial = replayReport(LEVEL_1, [], picture, [
    '--after', String(DESKTOP_PICTURE_SECONDS), '--screenshot', desktopRun.level1Start,
    '--size', `${PHONE.viewport.width * PHONE.deviceScaleFactor}x${PHONE.viewport.height * PHONE.deviceScaleFactor}`,
  ]).keys;
  desktopRun.level1Moves = solve(LEVEL_1);
  const won = replayReport(LEVEL_1, desktopRun.level1Moves, road, ['--after', '4']);
  assert.ok(won.solved, 'the desktop replay of level 1 solves it');
  desktopRun.afterLevel1 = won.keys;
  fs.rmSync(road, { recursive: true, force: true });

  site = await serveSite(process.env.DAUB_SITE);
  browser = await launchChromium();
  context = await browser.newContext(PHONE);
  page = await context.newPage();
  errors = watchErrors(page);
});

after(async () => {
  await browser?.close();
  await site?.stop();
  if (desktopRun.level1Start && !keptPicture)
    fs.rmSync(path.dirname(desktopRun.level1Start), { recursive: true, force: true });
});

// The keys the desktop reports, as the browser's store holds them (an unstored key by its default).
function asStored(all, names) {
  return Object.fromEntries(Object.keys(names).map((name) => [name, all[name] ?? UNSTORED[name]]));
}

function pictureDifference(one, other) {
  let sum = 0;
  let off = 0;
  for (let i = 0; i < one.data.length; i += 4) {
    let pixel = 0;
    for (const c of [0, 1, 2]) pixel += Math.abs(one.data[i + c] - other.data[i + c]);
    sum += pixel;
    if (pixel > 3 * 16) ++off;
  }
  const pixels = one.data.length / 4;
  return { meanDifference: sum / (pixels * 3), pixelsOffPercent: (100 * off) / pixels };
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
  await nextFrames(page, 10);
  assert.deepEqual(errors, []);
  assert.equal(await scene(page), 'Tutorial1');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight];
  });
  assert.deepEqual(canvas, [1170, 2532, 390, 844], 'the canvas fills the viewport at 3 pixels a CSS pixel');
  assert.equal(await page.isHidden('#loading'), true);
});

test('the tutorial is played by touch swipes and the level after it starts', async () => {
  const finger = await Finger.on(page);
  await finger.play(TUTORIAL_MOVES);
  await page.waitForFunction(() => window.daub.scene() === 'MainFinal', null, { timeout: 60000, polling: 50 });
  level1StartedAt = Date.now();
  await spongesSettle(page);
  const stored = await keys(page);
  assert.equal(stored.TUTORIAL, 1, 'the tutorial counts as won');
  assert.deepEqual(asStored(stored, desktopRun.afterTutorial), desktopRun.afterTutorial);
  const texts = Object.values((await layout(page)).hud).map((control) => control.text);
  assert.ok(texts.some((text) => /^level 1$/i.test(text ?? '')), 'level 1 is up: ' + texts.join(', '));
  assert.deepEqual(errors, []);
});

test('level 1 starts looking as it does on the desktop', async () => {
  // As the desktop's picture: the level's start, three seconds on.
  await page.waitForTimeout(Math.max(0, level1StartedAt + DESKTOP_PICTURE_SECONDS * 1000 - Date.now()));
  const browserShot = PNG.sync.read(await page.screenshot());
  const desktopShot = PNG.sync.read(fs.readFileSync(desktopRun.level1Start));
  assert.deepEqual([browserShot.width, browserShot.height], [desktopShot.width, desktopShot.height]);
  const difference = pictureDifference(browserShot, desktopShot);
  console.log(`level 1 start: mean difference ${difference.meanDifference.toFixed(3)} per channel, ` +
              `${difference.pixelsOffPercent.toFixed(3)} % of the pixels off`);
  const over = Object.keys(PICTURE_TOLERANCE).filter((name) => difference[name] > PICTURE_TOLERANCE[name]);
  if (over.length > 0) {
    const kept = path.join(path.dirname(desktopRun.level1Start), 'browser-level1-start.png');
    fs.writeFileSync(kept, PNG.sync.write(browserShot));
    keptPicture = true;
    assert.fail(`the pictures differ by ${JSON.stringify(difference)} (at most ` +
                `${JSON.stringify(PICTURE_TOLERANCE)}); browser: ${kept}, desktop: ${desktopRun.level1Start}`);
  }
});

test('level 1 is won by touch swipes and stores what the desktop stores', async () => {
  const finger = await Finger.on(page);
  await finger.play(desktopRun.level1Moves);
  const expected = desktopRun.afterLevel1;
  await page.waitForFunction((want) => {
    const have = window.daub.keys();
    return Object.keys(want).every((name) => have[name] === want[name]);
  }, expected, { timeout: 30000, polling: 200 }).catch(() => {});
  assert.deepEqual(asStored(await keys(page), expected), expected);
  assert.deepEqual(errors, []);
});

test('a reload keeps the progress, and the road goes on from the map by a tap', async () => {
  const before = await keys(page);
  await page.reload();
  await gameStarted(page);
  assert.deepEqual(await keys(page), before);
  assert.equal(await scene(page), 'LevelSelectionScreen', 'a won tutorial is not played again');
  await page.waitForFunction(() => window.daub.layout().hud.play, null, { timeout: 30000 });
  await nextFrames(page, 2);
  await page.touchscreen.tap(...centre((await layout(page)).hud.play));
  await page.waitForFunction(() => window.daub.scene() === 'MainFinal', null, { timeout: 30000 });
  await spongesSettle(page);
  assert.deepEqual(errors, []);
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
