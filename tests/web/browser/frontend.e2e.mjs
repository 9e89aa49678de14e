// End to end: the program with its browser front end, driven in Debian's chromium by playwright-core.
// Usage: node frontend.e2e.mjs <orbidesk launcher> <folder with node_modules> <screenshot file>
// Exits 77 (skipped) when chromium or playwright-core is not installed; `make test` installs both.
// Every wait is for a condition, bounded by `patience`; nothing waits for a span of time.

import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { after, before, test } from 'node:test';

const [launcher, testsFolder, screenshotFile] = process.argv.slice(2).map(argument => path.resolve(argument));
const chromiumPath = '/usr/bin/chromium';
const patience = 20000;
const latencySamples = 21;

if (!fs.existsSync(chromiumPath) || !fs.existsSync(path.join(testsFolder, 'node_modules', 'playwright-core'))) {
  console.log('skipped: needs /usr/bin/chromium and playwright-core (make test installs them)');
  process.exit(77);
}
const { chromium } = createRequire(path.join(testsFolder, 'package.json'))('playwright-core');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orbidesk-browser-'));
const runDirectory = path.join(scratch, 'run');
let program;
let programEnded;
let programOutput = '';
let address;
let port;
let context;
let page;
let neighbour;

function startProgram() {
  programOutput = '';
  program = spawn(launcher, ['--serve', '--port', '0', '--run-dir', runDirectory], { stdio: ['ignore', 'pipe', 'inherit'] });
  programEnded = new Promise(resolve => program.on('exit', code => resolve(code)));
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: program.stdout });
    lines.on('line', line => {
      programOutput += `${line}\n`;
      const found = line.match(/^Orbidesk front end: (http:\/\/127\.0\.0\.1:(\d+)\/#token=[0-9a-f]{64})$/);
      if (found) resolve({ address: found[1], port: Number(found[2]) });
    });
    program.on('exit', code => reject(new Error(`the program ended early with ${code}`)));
  });
}

function endedWithin(ended) {
  return Promise.race([ended, new Promise(resolve => setTimeout(() => resolve('still running'), patience))]);
}

// A raw request, so that any Host, Origin and header can be sent.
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

// Another local web server, as any the person may run: it records every request the browser sends it,
// and its page tries to reach the front end from there.
function startNeighbour() {
  const seen = [];
  const server = http.createServer((incoming, response) => {
    let body = '';
    incoming.on('data', chunk => { body += chunk; });
    incoming.on('end', () => {
      seen.push({ url: incoming.url, headers: incoming.headers, body });
      response.setHeader('Content-Type', 'text/html');
      response.end(`<!doctype html><title>neighbour</title><script>
        const front = 'http://127.0.0.1:${port}';
        Promise.allSettled([
          fetch(front + '/api/snapshot', { credentials: 'include' }),
          fetch(front + '/api/actions', { method: 'POST', mode: 'no-cors', credentials: 'include',
            headers: { 'Content-Type': 'text/plain' }, body: JSON.stringify({ kind: 'start', application: 'gsview' }) }),
        ]).then(results => fetch('/report', { method: 'POST', body: JSON.stringify(results.map(r => r.status)) }));
      </script>`);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve({ server, seen, port: server.address().port })));
}

const dialog = () => page.locator('[data-window-kind=dialog]').filter({ hasText: 'Vantorix Office' }).first();
const control = (id) => dialog().locator(`[data-control-id="${id}"]`);
const modal = () => page.locator('#modal-layer > .window:last-child');
const until = (condition, argument) => page.waitForFunction(condition, argument, { timeout: patience });

async function pickEntry(id, text) {
  await control(id).selectOption({ label: text });
  await until(([id, text]) => {
    const list = document.querySelector(`[data-window-kind=dialog] [data-control-id="${id}"]`);
    return list && list.selectedOptions[0]?.textContent === text;
  }, [id, text]);
}

async function chooseMenu(menu, item) {
  await dialog().locator('.menu-title', { hasText: menu }).click();
  if (item) await dialog().locator('.menu-item', { hasText: item }).click();
}

function sessionKey() {
  return page.evaluate(() => sessionStorage.getItem('orbidesk-session'));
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
  // The test machine talks to nothing but itself: a page the program opens elsewhere gets a stand-in answer.
  await context.route(url => !['127.0.0.1', 'localhost'].includes(url.hostname),
    route => route.fulfill({ status: 200, contentType: 'text/html', body: '<title>elsewhere</title>' }));
  page = context.pages()[0] ?? await context.newPage();
});

after(async () => {
  await context?.close();
  neighbour?.server.close();
  if (program && program.exitCode === null) program.kill('SIGKILL');
  fs.rmSync(scratch, { recursive: true, force: true });
});

test('serve mode says how to end it', () => {
  assert.match(programOutput, /Ctrl-C ends Orbidesk/);
});

test('the page trades the address token once and keeps working after a reload', async () => {
  const token = new URL(address).hash.slice('#token='.length);
  assert.equal((await request('/api/snapshot')).status, 403, 'no key');
  assert.equal((await request('/api/session', { method: 'POST', body: JSON.stringify({ token }) })).status, 403,
    'a trade without our Origin');

  await page.goto(address);
  await control(1002).waitFor({ timeout: patience });
  assert.equal(new URL(page.url()).hash, '', 'the token leaves the address bar');
  const key = await sessionKey();
  assert.match(key, /^[0-9a-f]{64}$/);
  assert.notEqual(key, token);
  assert.deepEqual(await context.cookies(), [], 'no cookie at all');

  const again = await request('/api/session', { method: 'POST', headers: { Origin: `http://127.0.0.1:${port}` },
    body: JSON.stringify({ token }) });
  assert.equal(again.status, 403, 'the address works once');

  await page.reload();
  await control(1002).waitFor({ timeout: patience });
  await until(() => document.getElementById('connection').textContent === 'live');

  const second = await context.newPage();
  await second.goto(address);
  await second.locator('#notice', { hasText: 'used already' }).waitFor({ timeout: patience });
  assert.match(await second.locator('#notice').innerText(), /orbidesk --open/, 'how to get a new address');
  assert.equal(await second.locator('#start-menu').isHidden(), true, 'no Applications menu without a session');
  assert.equal(await second.locator('#first-hint').isHidden(), true, 'no stand-in hint without a session');
  await second.close();
});

test('nothing the browser sends to another local server grants access', async () => {
  neighbour = await startNeighbour();
  const key = await sessionKey();
  const token = new URL(address).hash.slice('#token='.length);
  const visit = await context.newPage();
  await visit.goto(`http://127.0.0.1:${neighbour.port}/`);
  await visit.waitForFunction(() => document.title === 'neighbour', null, { timeout: patience });
  const deadline = Date.now() + patience;
  while (!neighbour.seen.some(entry => entry.url === '/report') && Date.now() < deadline)
    await new Promise(resolve => setImmediate(resolve));
  await visit.goto(`http://localhost:${neighbour.port}/other`);
  await visit.close();

  const report = neighbour.seen.find(entry => entry.url === '/report');
  assert.ok(report, 'the neighbour page ran');
  assert.deepEqual(JSON.parse(report.body)[0], 'rejected', 'its script cannot read the front end');
  for (const entry of neighbour.seen) {
    const sent = JSON.stringify(entry.headers);
    assert.ok(!sent.includes(key) && !sent.includes(token), `no secret reaches the neighbour (${entry.url})`);
    if (entry.headers.cookie)
      assert.equal((await request('/api/snapshot', { headers: { Cookie: entry.headers.cookie } })).status, 403,
        'a cookie the neighbour saw opens nothing');
  }
  const snapshot = JSON.parse((await request('/api/snapshot', { headers: { 'X-Orbidesk-Session': key } })).text);
  assert.deepEqual(snapshot.standIns.running, [], 'the neighbour\'s action was refused');
});

test('the page shows the main dialog with its controls, menus, pictures, hint and icon', async () => {
  assert.equal(await page.locator('#desktop-name').textContent(), 'on the stand-in desktop');
  assert.equal(await control(1002).evaluate(node => node.tagName), 'SELECT');
  assert.equal(await control(1013).getAttribute('type'), 'range');
  assert.equal(await control(1020).evaluate(node => node.readOnly), true);
  assert.equal(await control(1022).innerText(), '>');
  await until(() => document.querySelector('[data-control-id="1047"]')?.src.startsWith('blob:'));
  assert.equal(await control(1040).getAttribute('data-fill'), '#84a6fd', 'an unlit label is light blue');
  await dialog().locator('.menu-title', { hasText: 'File' }).waitFor();
  const box = await control(1047).boundingBox();
  assert.ok(Math.abs(box.width - 127) <= 2 && Math.abs(box.height - 128) <= 2, `picture at ${box.width}x${box.height}`);
  assert.match(await page.locator('#first-hint').innerText(), /Applications.*front.*cap key/s);
  const icon = await request('/favicon.ico');
  assert.equal(icon.status, 200);
  assert.equal(icon.headers['content-type'], 'image/svg+xml');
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

test('an assigned function reacts to the held cap, and letting go puts it at rest', async () => {
  await pickEntry(1002, 'Netscape Navigator');
  await pickEntry(1005, 'Move Up/Down ');
  await page.locator('#start-menu summary').click();
  await page.locator('[data-start=navigator][data-variant=""]').click();
  const navigator = page.locator('[data-window-kind=application][data-application=navigator]');
  await navigator.waitFor({ timeout: patience });
  await until(() => document.getElementById('front-handler').textContent === 'Netscape Navigator');

  await page.locator('#trace-heading').click();
  await page.keyboard.down('w');
  try {
    // About 50 events a second while held: wait for a good number of them, not for a span of time.
    await until(() => Number(document.getElementById('cap-sent').textContent) >= 10);
    await until(() => document.getElementById('trace').innerText.includes('post navigator'));
  } finally {
    await page.keyboard.up('w');
  }
  await until(() => document.getElementById('cap-values').textContent === '0 0 0 0 0 0');
  assert.match(await page.locator('#trace').innerText(), /post navigator .*WM_/);
});

// The functions each application's shipped settings assign to an axis, with their thresholds, read from
// the files as they ship: { application, axis, name, threshold }. Settings files name the function of
// each axis; profiles give each function its first-start axis.
function shippedAssignments(file) {
  const lines = fs.readFileSync(file, 'latin1').split(/\r?\n/);
  const found = [];
  for (let at = lines.indexOf('[APPLICATION]'); at >= 0; at = lines.indexOf('[APPLICATION]', at + 1)) {
    const application = lines[at + 1];
    const axisMap = lines[at + 2].trim().split(/\s+/).map(Number);
    const end = lines.indexOf('[ENDAPPLICATION]', at);
    const functions = [];
    for (let line = lines.indexOf('[FUNCTION]', at); line >= 0 && line < end; line = lines.indexOf('[FUNCTION]', line + 1))
      functions.push({ name: lines[line + 1], threshold: Number(lines[line + 3]) });
    axisMap.forEach((index, axis) => {
      if (index > 0 && functions[index]) found.push({ application, axis, ...functions[index] });
    });
  }
  return found;
}

function profileAssignments(file) {
  const found = [];
  let application = '';
  let current = null;
  for (const line of fs.readFileSync(file, 'utf8').split(/\r?\n/).map(text => text.trim())) {
    const [keyword, ...rest] = line.split(/\s+/);
    const value = rest.join(' ');
    if (keyword === 'application') application = value;
    else if (keyword === 'function') current = { application, name: value, threshold: 0 };
    else if (keyword === 'threshold' && current) current.threshold = Number(value);
    else if (keyword === 'first-start' && current) found.push({ ...current, axis: 'XYZABC'.indexOf(rest[0]) });
  }
  return found;
}

test('after a drop-down the cap keys still work; a held key reaches every shipped default', async () => {
  const sourceFolder = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..', '..');
  const profileFolder = path.join(sourceFolder, 'profiles');
  const shipped = [...shippedAssignments(path.join(sourceFolder, 'ui', 'resources', 'factory.pdk')),
    ...fs.readdirSync(profileFolder).filter(name => name.endsWith('.profile'))
      .flatMap(name => profileAssignments(path.join(profileFolder, name)))];
  assert.ok(shipped.some(entry => entry.application === 'Web Browsers' && entry.axis === 5), 'the browsers\' tabs on C');
  const reach = await page.evaluate(async () => {
    const { keyPush } = await import('/static/panels.js');
    return [0, 1, 2, 3, 4, 5].map(axis => keyPush(axis, 60000));
  });
  for (const { application, axis, name, threshold } of shipped)
    assert.ok(threshold <= reach[axis], `${application}: ${name} needs ${threshold} on axis ${axis}, a key gives ${reach[axis]}`);

  // With the focus left in a drop-down, a held key pushes C further and further, up to the whole range,
  // and the drop-down keeps its entry.
  await pickEntry(1005, 'Move Up/Down ');
  await control(1005).focus();
  assert.equal(await control(1005).evaluate(node => node === document.activeElement), true);
  await page.keyboard.down('o');
  try {
    await until(() => document.getElementById('cap-values').textContent === '0 0 0 0 0 511');
  } finally {
    await page.keyboard.up('o');
  }
  await until(() => document.getElementById('cap-values').textContent === '0 0 0 0 0 0');
  assert.equal(await control(1005).evaluate(node => node.selectedOptions[0].textContent), 'Move Up/Down ');
});

test('the trace shows key names beside the lines, which keep their text', async () => {
  const items = page.locator('#trace li', { has: page.locator('.trace-key') });
  await items.first().waitFor({ timeout: patience });
  const first = await items.first().evaluate(node => ({
    number: node.querySelector('.trace-number').textContent,
    text: node.querySelector('.trace-text').textContent,
    key: node.querySelector('.trace-key').textContent,
  }));
  assert.match(first.text, /^post navigator .* WM_KEY(DOWN|UP) wParam=\d+ lParam=0x[0-9A-F]{8}$/);
  assert.match(first.number, /^\d+$/);
  assert.notEqual(first.key, '');
  const names = await page.evaluate(async () => {
    const { keyNameOf } = await import('/static/panels.js');
    const held = new Map();
    return ['post x11 MuPDF "a" WM_KEYDOWN wParam=34 lParam=0x00000001',
      'post x11 MuPDF "a" WM_KEYDOWN wParam=17 lParam=0x00000001',
      'post x11 MuPDF "a" WM_KEYDOWN wParam=187 lParam=0x00000001',
      'post x11 MuPDF "a" WM_KEYUP wParam=17 lParam=0xC0000001',
      'post x11 MuPDF "a" WM_KEYDOWN wParam=187 lParam=0x00000001',
      'post x11 MuPDF "a" WM_COMMAND wParam=1 lParam=0x00000001'].map(line => keyNameOf(line, held));
  });
  assert.deepEqual(names, ['Page_Down', 'Ctrl', 'Ctrl+=', 'Ctrl', '=', '']);
  const number = await page.evaluate(() => {
    const item = document.createElement('li');
    item.innerHTML = '<span class="trace-number">123456</span><span class="trace-text">x</span>';
    document.getElementById('trace').append(item);
    const span = item.querySelector('.trace-number');
    const whole = span.scrollWidth <= span.clientWidth && span.getBoundingClientRect().left >= item.parentElement.getBoundingClientRect().left;
    item.remove();
    return whole;
  });
  assert.ok(number, 'a number of six digits shows whole');
});

test('clicking a stand-in brings it to the front without reordering the windows', async () => {
  await page.locator('#start-menu summary').click();
  await page.locator('[data-start=gsview][data-variant=""]').click();
  await until(() => document.querySelectorAll('#application-windows .window').length === 2);
  const order = () => page.locator('#application-windows .window').evaluateAll(nodes => nodes.map(node => node.dataset.application));
  const before = await order();
  await page.locator('[data-application=navigator] .caption').click();
  await until(() => document.querySelector('[data-application=navigator]').classList.contains('front'));
  assert.deepEqual(await order(), before);
  await page.locator('#start-menu summary').click();
  await page.locator('[data-stop=gsview]').click();
  await until(() => document.querySelectorAll('#application-windows .window').length === 1);
});

test('click to page updated: the snapshot follows at once', async () => {
  const durations = await page.evaluate(async ([samples, patience]) => {
    const title = document.getElementById('front-title');
    const targets = [document.querySelector('[data-application=navigator] .caption'),
      document.querySelector('[data-window-kind=dialog] .caption')];
    const dialogTitle = '"Vantorix Office"';
    const followed = which => (which === 1) === (title.textContent === dialogTitle);
    const measured = [];
    for (let sample = 0; sample < samples; ++sample) {
      // The dialog first: the Navigator is in front already.
      const which = (sample + 1) % 2;
      const start = performance.now();
      const changed = new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(
          `the page did not follow click ${sample}: in front ${title.textContent}`)), patience);
        const observer = new MutationObserver(() => {
          if (!followed(which)) return;
          observer.disconnect();
          clearTimeout(timer);
          resolve();
        });
        observer.observe(title, { childList: true, characterData: true, subtree: true });
      });
      targets[which].dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      await changed;
      measured.push(performance.now() - start);
    }
    return measured;
  }, [latencySamples, patience]);
  const sorted = [...durations].sort((a, b) => a - b);
  console.log(`click to page updated: median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, ` +
    `slowest ${sorted[sorted.length - 1].toFixed(1)} ms over ${sorted.length} clicks (goal: median under 15 ms)`);
});

test('with the dialog in front the moving axis lights its label, and goes out when let go', async () => {
  await dialog().locator('.caption').click();
  await until(() => document.getElementById('front-title').textContent === '"Vantorix Office"');
  await page.keyboard.down('r');
  try {
    await until(() => document.querySelector('[data-window-kind=dialog] [data-control-id="1042"]')?.dataset.fill === '#ff0000');
    assert.equal(await control(1040).getAttribute('data-fill'), '#84a6fd', 'only the moving axis lights');
    await until(() => document.getElementById('lit-axis').textContent === 'Z Axis');
    if (screenshotFile) {
      fs.mkdirSync(path.dirname(screenshotFile), { recursive: true });
      await page.screenshot({ path: screenshotFile });
    }
  } finally {
    await page.keyboard.up('r');
  }
  await until(() => document.querySelector('[data-window-kind=dialog] [data-control-id="1042"]')?.dataset.fill === '#84a6fd');
  assert.equal(await page.locator('#lit-axis').innerText(), 'none');
});

test('the About box is modeless; Get More! opens a tab and Help says the file is not shipped', async () => {
  await chooseMenu('About');
  const about = page.locator('#program-windows .window')
    .filter({ has: page.locator('.caption-title', { hasText: 'About Vantorix Office' }) });
  await about.waitFor({ timeout: patience });
  assert.equal(await page.locator('#modal-layer').isHidden(), true, 'nothing covers the page');

  const opened = context.waitForEvent('page', { timeout: patience });
  await chooseMenu('Plugins', 'Get More!');
  const tab = await opened;
  await tab.waitForURL(/\/software\/win\/office\/plugins\.html$/, { timeout: patience });
  await tab.close();
  await page.locator('#shell-windows [data-shell=open]').waitFor({ timeout: patience });

  await chooseMenu('Help');
  const help = page.locator('#shell-windows [data-shell=help]');
  await help.locator('text=not shipped').waitFor({ timeout: patience });
  assert.match(await help.innerText(), /orbihelp\.hlp/);
  await help.locator('button', { hasText: 'OK' }).click();
  await page.locator('#shell-windows .window').first().locator('button', { hasText: 'OK' }).click();
  await about.locator('button', { hasText: 'Ok' }).click();
  await about.waitFor({ state: 'detached', timeout: patience });
});

test('a minimised main dialog is hidden and the task list shows it again', async () => {
  await dialog().locator('.caption-button[title=Minimise]').click();
  await dialog().waitFor({ state: 'detached', timeout: patience });
  const show = page.locator('#task-list button', { hasText: 'Vantorix Office' });
  await show.click({ timeout: patience });
  await control(1002).waitFor({ timeout: patience });
  await until(() => document.getElementById('task-list').hidden);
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
  await until(() => {
    const edit = document.querySelector('#modal-layer [data-control-id="1037"]');
    const range = document.querySelector('#modal-layer [data-control-id="1036"]');
    return edit && range && edit.value === String(20 * Number(range.value)) && edit.value !== '0';
  });
  const threshold = await options.locator('[data-control-id="1037"]').inputValue();
  await options.locator('[data-control-id="1"]').click();
  await until(() => document.getElementById('modal-layer').hidden);
  fs.writeFileSync(path.join(scratch, 'threshold'), threshold);
});

test('the file dialog browses the run directory and takes no name outside it', async () => {
  await chooseMenu('File', 'Save as Setting');
  const files = modal();
  await files.locator('.file-entry', { hasText: 'factory.pdk' }).waitFor({ timeout: patience });
  const name = files.locator('.file-name');
  await name.fill('../escaped.pdk');
  await files.locator('button[type=submit]').click();
  await files.locator('.refusal', { hasText: 'inside the run directory' }).waitFor({ timeout: patience });
  assert.equal(fs.existsSync(path.join(scratch, 'escaped.pdk')), false);

  await name.fill('Settings/mine.pdk');
  await files.locator('button[type=submit]').click();
  await until(() => document.getElementById('modal-layer').hidden);
  assert.ok(fs.existsSync(path.join(runDirectory, 'Settings', 'mine.pdk')), 'saved where the page said');
});

test('the page works 1024 pixels wide and its Applications menu does not wrap', async () => {
  await page.setViewportSize({ width: 1024, height: 768 });
  try {
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 1024), 'no sideways scrolling');
    const area = await dialog().boundingBox();
    assert.ok(area.x >= 0 && area.x + area.width <= 1024, `the main dialog fits: ${area.x}+${area.width}`);
    await page.locator('#start-menu summary').click();
    const wrapped = await page.locator('.start-row').evaluateAll(rows => rows.filter(row => {
      const [first, ...others] = [...row.children].map(child => child.getBoundingClientRect());
      return others.some(other => other.top >= first.bottom);
    }).length);
    await page.locator('#start-menu summary').click();
    assert.equal(wrapped, 0, 'every application on one line');
  } finally {
    await page.setViewportSize({ width: 1400, height: 900 });
  }
});

test('a refused action says why; Exit answered Yes ends the program, the page says so and the settings hold the change', async () => {
  await chooseMenu('File', 'Exit');
  const box = modal();
  await box.locator('.box-text', { hasText: 'Are you sure to quit?' }).waitFor({ timeout: patience });
  await dialog().locator('.client').dispatchEvent('pointerdown');
  await page.locator('#notice', { hasText: 'answer it first' }).waitFor({ timeout: patience });
  await box.locator('[data-answer="6"]').click();
  assert.equal(await endedWithin(programEnded), 0);
  await page.locator('#ended', { hasText: 'Orbidesk has ended' }).waitFor({ timeout: patience });
  assert.match(await page.locator('#ended').innerText(), /appsettings\.pdk/);
  assert.equal(await page.locator('#start-menu summary').evaluate(node => node.getAttribute('aria-disabled')), 'true');
  assert.ok(await page.evaluate(() => [...document.querySelectorAll('button, input, select')].every(node => node.disabled)),
    'every control is disabled');
  assert.match(programOutput, /Orbidesk ended \(exit code 0\): settings saved to .*appsettings\.pdk/);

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
  const token = new URL(address).hash.slice('#token='.length);
  const origin = `http://127.0.0.1:${port}`;
  const key = JSON.parse((await request('/api/session', { method: 'POST', headers: { Origin: origin },
    body: JSON.stringify({ token }) })).text).session;
  const snapshot = async () => JSON.parse((await request('/api/snapshot', { headers: { 'X-Orbidesk-Session': key } })).text);
  const mainDialog = async () => (await snapshot()).windows.find(window => window.title === 'Vantorix Office');
  const deadline = Date.now() + patience;
  while (!(await mainDialog()) && Date.now() < deadline) await new Promise(resolve => setImmediate(resolve));
  const dialogState = await mainDialog();
  assert.ok(dialogState, 'the main dialog is up');
  assert.equal(dialogState.controls.find(control => control.id === 1002).selection, 0, 'the first application is selected');
  const list = dialogState.controls.find(control => control.id === 1005);
  const picked = await request('/api/actions', { method: 'POST', headers: { Origin: origin, 'X-Orbidesk-Session': key },
    body: JSON.stringify({ kind: 'pick', control: list.window, index: 3 }) });
  assert.equal(picked.status, 200, picked.text);
  const yList = async () => (await mainDialog()).controls.find(control => control.id === 1005);
  while ((await yList()).selection !== 3 && Date.now() < deadline) await new Promise(resolve => setImmediate(resolve));
  assert.equal((await yList()).selection, 3);

  program.kill('SIGINT');
  assert.equal(await endedWithin(programEnded), 0);
  const settings = fs.readdirSync(path.join(runDirectory, 'Settings'), { recursive: true })
    .map(name => path.join(runDirectory, 'Settings', name)).filter(file => file.endsWith('appsettings.pdk'));
  const lines = fs.readFileSync(settings[0], 'latin1').split('\r\n');
  const excel = lines.indexOf('[APPLICATION]') + 1;
  assert.equal(lines[excel], 'Microsoft Excel');
  assert.equal(lines[excel + 1].trim().split(/\s+/)[1], '3', 'the Y axis of the first application holds the new function');
});
