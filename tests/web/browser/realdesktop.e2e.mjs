// The front end on a real desktop: Xvfb, Debian's MuPDF on a PDF of five pages, the program with
// --desktop x11 --serve, and its page in Debian's chromium (headless, driven by playwright-core). The
// page's cap moves the program the person used last, not the dialog; in the dialog's part of the page
// the cap moves the dialog. At the end the launcher's last line names the code it returns.
// Usage: node realdesktop.e2e.mjs <orbidesk launcher> <folder with node_modules>
// Exits 77 (skipped) when chromium, playwright-core, Xvfb, MuPDF or xdotool is missing; `make test`
// installs them. Every wait is for a condition, bounded by `patience`.

import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';

const [launcher, testsFolder] = process.argv.slice(2).map(argument => path.resolve(argument));
const chromiumPath = '/usr/bin/chromium';
const patience = 20000;
const needed = [chromiumPath, '/usr/bin/Xvfb', '/usr/bin/mupdf', '/usr/bin/xdotool',
  path.join(testsFolder, 'node_modules', 'playwright-core')];
if (needed.some(file => !fs.existsSync(file))) {
  console.log(`skipped: needs ${needed.join(', ')} (make test installs them)`);
  process.exit(77);
}
const { chromium } = createRequire(path.join(testsFolder, 'package.json'))('playwright-core');
const run = promisify(execFile);

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'orbidesk-real-browser-'));
const runDirectory = path.join(scratch, 'run');
let xvfb;
let display;
let viewer;
let viewerWindow;
let program;
let context;
let page;

// A PDF of `pages` pages, each saying its number.
function writePdf(file, pages) {
  const objects = ['<< /Type /Catalog /Pages 2 0 R >>',
    `<< /Type /Pages /Kids [${Array.from({ length: pages }, (_, page) => `${4 + 2 * page} 0 R`).join(' ')}] /Count ${pages} >>`,
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>'];
  for (let page = 0; page < pages; ++page) {
    const text = `BT /F1 48 Tf 72 700 Td (Page ${page + 1}) Tj ET`;
    objects.push(`<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> /Contents ${5 + 2 * page} 0 R >>`);
    objects.push(`<< /Length ${text.length} >>\nstream\n${text}\nendstream`);
  }
  let out = '%PDF-1.4\n';
  const offsets = objects.map((object, index) => {
    const offset = out.length;
    out += `${index + 1} 0 obj\n${object}\nendobj\n`;
    return offset;
  });
  const xref = out.length;
  out += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const offset of offsets) out += `${String(offset).padStart(10, '0')} 00000 n \n`;
  out += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  fs.writeFileSync(file, out, 'latin1');
}

// Polls `condition` (which may be async) until it holds, at most `patience`.
async function eventually(condition, what) {
  const deadline = Date.now() + patience;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > deadline) throw new Error(`not within ${patience} ms: ${what}`);
    await new Promise(resolve => setImmediate(resolve));
  }
}

function xdotool(...args) {
  return run('xdotool', args, { env: { ...process.env, DISPLAY: display } }).then(result => result.stdout.trim(),
    () => '');
}

const viewerTitle = () => xdotool('getwindowname', viewerWindow);

function startXvfb() {
  xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x800x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let number = '';
    xvfb.stdio[3].on('data', chunk => {
      number += chunk;
      if (number.includes('\n')) resolve(`:${number.trim()}`);
    });
    xvfb.on('exit', code => reject(new Error(`Xvfb ended with ${code}`)));
  });
}

// The launcher on the real desktop, its output and errors in one pipe as a terminal shows them (the shell
// execs it, so the child is the launcher); resolves with the page's address and keeps every line in `lines`.
function startProgram() {
  const started = spawn('sh', ['-c', 'exec "$0" "$@" 2>&1', launcher, '--desktop', 'x11', '--serve', '--port', '0',
    '--run-dir', runDirectory], { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, DISPLAY: display } });
  started.lines = [];
  started.ended = new Promise(resolve => started.on('exit', code => resolve(code)));
  started.closed = new Promise(resolve => started.stdout.on('close', resolve));
  const address = new Promise((resolve, reject) => {
    readline.createInterface({ input: started.stdout }).on('line', line => {
      started.lines.push(line);
      const found = line.match(/^Orbidesk front end: (http:\/\/127\.0\.0\.1:\d+\/#token=[0-9a-f]{64})$/);
      if (found) resolve(found[1]);
    });
    started.on('exit', code => reject(new Error(`the program ended early with ${code}`)));
  });
  return { started, address };
}

async function openPage(address) {
  await page.goto(address);
  await page.locator('[data-window-kind=dialog] [data-control-id="1002"]').waitFor({ timeout: patience });
}

const until = (condition, argument) => page.waitForFunction(condition, argument, { timeout: patience });
const text = id => page.locator(`#${id}`).innerText();

before(async () => {
  display = await startXvfb();
  writePdf(path.join(scratch, 'pages.pdf'), 5);
  viewer = spawn('mupdf', [path.join(scratch, 'pages.pdf')], { stdio: 'ignore', env: { ...process.env, DISPLAY: display } });
  await eventually(async () => (viewerWindow = (await xdotool('search', '--onlyvisible', '--class', 'MuPDF')).split('\n')[0]),
    'MuPDF shows its window');
  await eventually(async () => (await viewerTitle()).includes('1/5'), 'MuPDF shows page 1');
  context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1400, height: 900 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  page = context.pages()[0] ?? await context.newPage();
});

after(async () => {
  await context?.close();
  for (const child of [program, viewer, xvfb])
    if (child && child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
  fs.rmSync(scratch, { recursive: true, force: true });
});

test('the page\'s cap pages the viewer in front; in the dialog\'s part it moves the dialog', async () => {
  // The person brings the viewer to the front (no window manager: the input focus says what is in front).
  await xdotool('windowfocus', '--sync', viewerWindow);
  const { started, address } = startProgram();
  program = started;
  await openPage(await address);
  assert.match(await text('real-desktop-hint'), /not this\s+page/);
  assert.equal(await page.locator('#stand-in-hint').isHidden(), true);
  assert.equal(await page.locator('#start-menu').isHidden(), true);
  await until(() => document.getElementById('front-handler').textContent === 'Document Viewers');
  assert.match(await text('front-title'), /pages\.pdf - 1\/5/);

  // B pages in the shipped settings of the viewers' plug-in; its minus side is the next page.
  await page.locator('#cap-heading').click();
  await page.keyboard.down('j');
  try {
    await eventually(async () => /[2-5]\/5/.test(await viewerTitle()), 'MuPDF turns the page').catch(async error => {
      throw new Error(`${error.message}; the page's trace:\n${await text('trace')}\nsent ${await text('cap-sent')}, routing ${await text('front-title')} ${await text('front-handler')}`);
    });
  } finally {
    await page.keyboard.up('j');
  }
  await until(() => document.getElementById('cap-values').textContent === '0 0 0 0 0 0');
  await until(() => /Page_Down|Page_Up/.test(document.getElementById('trace').innerText));

  await page.locator('[data-window-kind=dialog] .caption').click();
  await until(() => document.getElementById('front-title').textContent.includes('Vantorix Office'));
  await page.keyboard.down('r');
  try {
    await until(() => document.querySelector('[data-window-kind=dialog] [data-control-id="1042"]')?.dataset.fill === '#ff0000');
    await until(() => document.getElementById('lit-axis').textContent === 'Z Axis');
  } finally {
    await page.keyboard.up('r');
  }
  // Back in the cap's part of the page, the viewer counts again.
  await page.locator('#cap-heading').click();
  await until(() => document.getElementById('front-handler').textContent === 'Document Viewers');
});

test('Ctrl-C: the page and the last line say it ended with 0', async () => {
  await page.locator('#cap-heading').click();
  await page.keyboard.down('w');
  await until(() => document.getElementById('cap-values').textContent !== '0 0 0 0 0 0');
  program.kill('SIGINT');
  assert.equal(await program.ended, 0);
  await program.closed;
  assert.match(program.lines.at(-1), /^Orbidesk ended \(exit code 0\)/);
  await page.locator('#ended', { hasText: 'asked to end' }).waitFor({ timeout: patience });
  await page.keyboard.up('w');
  assert.equal(await text('cap-values'), '0 0 0 0 0 0', 'the cap line is let go');
  assert.equal(await page.locator('#notice').isHidden(), true, 'the end alone is shown');
});

test('the X server going away: the page names it, and the last line says 1', async () => {
  const { started, address } = startProgram();
  program = started;
  await openPage(await address);
  xvfb.kill('SIGTERM');
  assert.equal(await program.ended, 1);
  await program.closed;
  assert.match(program.lines.at(-1), /^Orbidesk ended \(exit code 1\)/);
  assert.ok(program.lines.some(line => /X server .* went away/.test(line)), program.lines.join('\n'));
  await page.locator('#ended', { hasText: 'went away' }).waitFor({ timeout: patience });
  assert.equal(await page.locator('#notice').isHidden(), true);
});
