// End to end: the program with its browser front end, driven in Debian's chromium by playwright-core.
// Usage: node frontend.e2e.mjs <orbidesk launcher> <folder with node_modules> <screenshot file>
// Exits 77 (skipped) when chromium or playwright-core is not installed; `make test` installs both.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';

const [launcher, testsFolder, screenshotFile] = process.argv.slice(2);
const chromiumPath = '/usr/bin/chromium';
const patience = 20000;

if (!fs.existsSync(chromiumPath) || !fs.existsSync(path.join(testsFolder, 'node_modules', 'playwright-core'))) {
  console.log('skipped: needs /usr/bin/chromium and playwright-core (make test installs them)');
  process.exit(77);
}
const { chromium } = createRequire(path.join(testsFolder, 'package.json'))('playwright-core');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orbidesk-browser-'));
const runDirectory = path.join(scratch, 'run');
let program;
let programEnded;
let address;
let port;
let context;
let page;

function startProgram() {
  program = spawn(launcher, ['--serve', '--port', '0', '--run-dir', runDirectory], { stdio: ['ignore', 'pipe', 'inherit'] });
  programEnded = new Promise(resolve => program.on('exit', code => resolve(code)));
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: program.stdout });
    lines.on('line', line => {
      const found = line.match(/^Orbidesk front end: (http:\/\/127\.0\.0\.1:(\d+)\/\?token=[0-9a-f]{64})$/);
      if (found) resolve({ address: found[1], port: Number(found[2]) });
    });
    program.on('exit', code => reject(new Error(`the program ended early with ${code}`)));
  });
}

// A raw request, so that any Host header and cookie can be sent.
function request(pathAndQuery, { method = 'GET', headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const outgoing = http.request({ host: '127.0.0.1', port, path: pathAndQuery, method,
      headers: { Host: `127.0.0.1:${port}`, ...headers } }, response => {
      let text = '';
      response.on('data', chunk => { text += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, text }));
    });
    outgoing.on('error', reject);
    outgoing.end(body);
  });
}

const dialog = () => page.locator('[data-window-kind=dialog]').filter({ hasText: 'Vantorix Office' }).first();
const control = (id) => dialog().locator(`[data-control-id="${id}"]`);
const modal = () => page.locator('#modal-layer > .window:last-child');

async function pickEntry(id, text) {
  await control(id).selectOption({ label: text });
  await page.waitForFunction(([id, text]) => {
    const list = document.querySelector(`[data-window-kind=dialog] [data-control-id="${id}"]`);
    return list && list.selectedOptions[0]?.textContent === text;
  }, [id, text], { timeout: patience });
}

async function holdKey(key, milliseconds) {
  await page.keyboard.down(key);
  await page.waitForTimeout(milliseconds);
  await page.keyboard.up(key);
}

function traceText() {
  return page.locator('#trace').innerText();
}

before(async () => {
  ({ address, port } = await startProgram());
  context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1400, height: 900 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  page = context.pages()[0] ?? await context.newPage();
});

after(async () => {
  await context?.close();
  if (program && program.exitCode === null) program.kill('SIGKILL');
  fs.rmSync(scratch, { recursive: true, force: true });
});

test('the front end refuses requests without the token or for a foreign host', async () => {
  const token = new URL(address).searchParams.get('token');
  assert.equal((await request('/')).status, 403, 'no token');
  assert.equal((await request('/?token=' + '0'.repeat(64))).status, 403, 'a wrong token');
  assert.equal((await request('/api/snapshot')).status, 403, 'no cookie');
  assert.equal((await request(`/?token=${token}`, { headers: { Host: `evil.example:${port}` } })).status, 403, 'foreign host');
  assert.equal((await request(`/?token=${token}`, { headers: { Host: `127.0.0.1:${port + 1}` } })).status, 403, 'other port');

  const traded = await request(`/?token=${token}`);
  assert.equal(traded.status, 303);
  const cookie = traded.headers['set-cookie'][0];
  assert.match(cookie, /HttpOnly/);
  assert.match(cookie, /SameSite=Strict/);
  const session = cookie.split(';')[0];
  const read = await request('/api/snapshot', { headers: { Cookie: session } });
  assert.equal(read.status, 200);
  assert.equal(read.headers['access-control-allow-origin'], undefined);
  assert.equal((await request('/api/snapshot', { headers: { Cookie: session, Host: `rebound.example:${port}` } })).status, 403);
  const action = JSON.stringify({ kind: 'cap', values: [0, 0, 0, 0, 0, 0] });
  assert.equal((await request('/api/actions', { method: 'POST', headers: { Cookie: session }, body: action })).status, 403,
    'an action without the header');
  assert.equal((await request('/api/actions', { method: 'POST', headers: { Cookie: session, 'X-Orbidesk-Token': token },
    body: action })).status, 202);
});

test('the page shows the main dialog with its controls, menus and pictures', async () => {
  await page.goto(address);
  assert.equal(new URL(page.url()).search, '', 'the token leaves the address bar');
  await control(1002).waitFor({ timeout: patience });
  assert.equal(await control(1002).evaluate(node => node.tagName), 'SELECT');
  assert.equal(await control(1013).getAttribute('type'), 'range');
  assert.equal(await control(1020).evaluate(node => node.readOnly), true);
  assert.equal(await control(1022).innerText(), '>');
  assert.match(await control(1047).getAttribute('src'), /^\/api\/pictures\/\d+\.png/);
  assert.equal(await control(1040).getAttribute('data-fill'), '#84a6fd', 'an unlit label is light blue');
  await dialog().locator('.menu-title', { hasText: 'File' }).waitFor();
  const box = await control(1047).boundingBox();
  assert.ok(Math.abs(box.width - 127) <= 2 && Math.abs(box.height - 128) <= 2, `picture at ${box.width}x${box.height}`);
});

test('the page draws with the desktop\'s colours, its menu bar and caption buttons', async () => {
  // The dialog's face is the platform's button face, the colour the picture's key colour became.
  assert.equal(await dialog().evaluate(node => getComputedStyle(node).backgroundColor), 'rgb(192, 192, 192)');
  const help = dialog().locator('.menu-top', { has: page.locator('.menu-title', { hasText: 'Help' }) });
  const about = dialog().locator('.menu-top', { has: page.locator('.menu-title', { hasText: 'About' }) });
  const bar = await dialog().locator('.menu-bar').boundingBox();
  const helpBox = await help.boundingBox();
  assert.ok(Math.abs(helpBox.x + helpBox.width - (bar.x + bar.width)) <= 1, 'Help ends the bar at its right end');
  assert.ok(helpBox.x > (await about.boundingBox()).x + 100, 'a gap between About and Help');
  const buttons = dialog().locator('.caption .caption-button');
  assert.deepEqual(await buttons.evaluateAll(nodes => nodes.map(node => node.title)), ['Minimise', 'Close']);
});

test('an assigned function reacts to the cap with a stand-in in front', async () => {
  await pickEntry(1002, 'Netscape Navigator');
  await pickEntry(1005, 'Move Up/Down ');
  await page.locator('#start-menu summary').click();
  await page.locator('[data-start=navigator][data-variant=""]').click();
  const navigator = page.locator('[data-window-kind=application][data-application=navigator]');
  await navigator.waitFor({ timeout: patience });
  await page.waitForFunction(() => document.getElementById('front-handler').textContent === 'Netscape Navigator',
    null, { timeout: patience });

  await page.locator('#trace-heading').click();
  await holdKey('w', 800);
  await page.waitForFunction(() => document.getElementById('trace').innerText.includes('post navigator'),
    null, { timeout: patience });
  assert.ok(Number(await page.locator('#cap-sent').innerText()) >= 10, 'about 50 events a second while held');
  assert.match(await traceText(), /post navigator .*WM_KEYDOWN|post navigator .*WM_/);
});

test('with the dialog in front the moving axis lights its label', async () => {
  await dialog().locator('.caption').click();
  await page.waitForFunction(() => document.getElementById('front-title').textContent === '"Vantorix Office"',
    null, { timeout: patience });
  await page.keyboard.down('r');
  try {
    await page.waitForFunction(() => document.querySelector('[data-window-kind=dialog] [data-control-id="1042"]')
      ?.dataset.fill === '#ff0000', null, { timeout: patience });
    assert.equal(await control(1040).getAttribute('data-fill'), '#84a6fd', 'only the moving axis lights');
    await page.waitForFunction(() => document.getElementById('lit-axis').textContent === 'Z Axis', null, { timeout: patience });
    if (screenshotFile) await page.screenshot({ path: screenshotFile });
  } finally {
    await page.keyboard.up('r');
  }
});

test('the options dialog changes the threshold', async () => {
  await pickEntry(1004, 'Browse');
  await control(1022).click();
  const options = modal();
  await options.locator('[data-control-id="1036"]').waitFor({ timeout: patience });
  assert.match(await options.locator('.caption-title').innerText(), /Additional Options/);
  assert.deepEqual(await options.locator('.caption .caption-button').evaluateAll(nodes => nodes.map(node => node.title)),
    ['Close'], 'a close box and no minimise button');
  // A click three quarters along the slider releases it there: position 15, threshold 300.
  const slider = options.locator('[data-control-id="1036"]');
  const area = await slider.boundingBox();
  await page.mouse.click(area.x + area.width * 0.75, area.y + area.height / 2);
  await page.waitForFunction(() => {
    const edit = document.querySelector('#modal-layer [data-control-id="1037"]');
    const range = document.querySelector('#modal-layer [data-control-id="1036"]');
    return edit && range && edit.value === String(20 * Number(range.value)) && edit.value !== '0';
  }, null, { timeout: patience });
  const threshold = await options.locator('[data-control-id="1037"]').inputValue();
  await options.locator('[data-control-id="1"]').click();
  await page.waitForFunction(() => document.getElementById('modal-layer').hidden, null, { timeout: patience });
  fs.writeFileSync(path.join(scratch, 'threshold'), threshold);
});

test('the file dialog browses the run directory and takes no name outside it', async () => {
  await dialog().locator('.menu-title', { hasText: 'File' }).click();
  await dialog().locator('.menu-item', { hasText: 'Save as Setting' }).click();
  const files = modal();
  await files.locator('.file-entry', { hasText: 'factory.pdk' }).waitFor({ timeout: patience });
  const name = files.locator('.file-name');
  await name.fill('../escaped.pdk');
  await files.locator('button[type=submit]').click();
  await files.locator('.refusal', { hasText: 'inside the run directory' }).waitFor({ timeout: patience });
  assert.equal(fs.existsSync(path.join(scratch, 'escaped.pdk')), false);

  await name.fill('Settings/mine.pdk');
  await files.locator('button[type=submit]').click();
  await page.waitForFunction(() => document.getElementById('modal-layer').hidden, null, { timeout: patience });
  assert.ok(fs.existsSync(path.join(runDirectory, 'Settings', 'mine.pdk')), 'saved where the page said');
});

test('Exit answered Yes ends the program and the settings file holds the change', async () => {
  await dialog().locator('.menu-title', { hasText: 'File' }).click();
  await dialog().locator('.menu-item', { hasText: 'Exit' }).click();
  const box = modal();
  await box.locator('.box-text', { hasText: 'Are you sure to quit?' }).waitFor({ timeout: patience });
  await box.locator('[data-answer="6"]').click();
  const code = await Promise.race([programEnded, new Promise(resolve => setTimeout(() => resolve('still running'), patience))]);
  assert.equal(code, 0);

  const threshold = fs.readFileSync(path.join(scratch, 'threshold'), 'utf8');
  const settings = fs.readdirSync(path.join(runDirectory, 'Settings'), { recursive: true })
    .map(name => path.join(runDirectory, 'Settings', name)).filter(file => file.endsWith('appsettings.pdk'));
  assert.equal(settings.length, 1, 'one settings file');
  const lines = fs.readFileSync(settings[0], 'latin1').split('\r\n');
  const navigator = lines.indexOf('Netscape Navigator');
  assert.ok(navigator >= 0, 'the Navigator block is saved');
  const browse = lines.indexOf('Browse', navigator);
  assert.ok(browse > navigator, 'with its Browse function');
  assert.ok(lines.slice(browse + 1, browse + 6).includes(threshold), `threshold ${threshold} saved after Browse`);
});

test('Ctrl-C ends the program the orderly way and the settings are saved', async () => {
  ({ address, port } = await startProgram());
  const token = new URL(address).searchParams.get('token');
  const session = (await request(`/?token=${token}`)).headers['set-cookie'][0].split(';')[0];
  const snapshot = async () => JSON.parse((await request('/api/snapshot', { headers: { Cookie: session } })).text);
  const yList = async () => (await snapshot()).windows.find(window => window.title === 'Vantorix Office')
    ?.controls.find(control => control.id === 1005);
  const deadline = Date.now() + patience;
  while (!(await yList()) && Date.now() < deadline) await new Promise(resolve => setTimeout(resolve, 100));
  const list = await yList();
  assert.ok(list, 'the main dialog is up');
  assert.equal((await snapshot()).windows.find(window => window.title === 'Vantorix Office')
    .controls.find(control => control.id === 1002).selection, 0, 'the first application is selected');
  const picked = await request('/api/actions', { method: 'POST', headers: { Cookie: session, 'X-Orbidesk-Token': token },
    body: JSON.stringify({ kind: 'pick', control: list.window, index: 3 }) });
  assert.equal(picked.status, 202);
  while ((await yList()).selection !== 3 && Date.now() < deadline) await new Promise(resolve => setTimeout(resolve, 100));
  assert.equal((await yList()).selection, 3);

  program.kill('SIGINT');
  const code = await Promise.race([programEnded, new Promise(resolve => setTimeout(() => resolve('still running'), patience))]);
  assert.equal(code, 0);
  const settings = fs.readdirSync(path.join(runDirectory, 'Settings'), { recursive: true })
    .map(name => path.join(runDirectory, 'Settings', name)).filter(file => file.endsWith('appsettings.pdk'));
  const lines = fs.readFileSync(settings[0], 'latin1').split('\r\n');
  const excel = lines.indexOf('[APPLICATION]') + 1;
  assert.equal(lines[excel], 'Microsoft Excel');
  assert.equal(lines[excel + 1].trim().split(/\s+/)[1], '3', 'the Y axis of the first application holds the new function');
});
