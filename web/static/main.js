// The page: opens its session, follows the program's snapshots as a stream of events and draws them;
// says when an action was refused and when the program has ended.

import { act, openSession, sessionFetch } from './actions.js';
import { applySystemColours } from './colours.js';
import { renderProgramWindows } from './windows.js';
import { buildCap, renderApplications, renderCap, renderRouting, renderTaskList, renderTrace, stopCap } from './panels.js';
import { followShell } from './shell.js';

const programWindows = document.getElementById('program-windows');
const applicationWindows = document.getElementById('application-windows');
const modalLayer = document.getElementById('modal-layer');
const trace = document.getElementById('trace');
const connection = document.getElementById('connection');
const notice = document.getElementById('notice');
// How long the page waits before it asks again for a stream that broke.
const reconnectDelay = 1000;
let shownVersion = 0;
let ended = false;
// The snapshot the stream has brought so far: it sends it whole first, then only what changed.
let followed = null;

function setConnection(text, state) {
  connection.textContent = text;
  connection.className = `connection ${state}`;
}

function render(snapshot) {
  if (ended || snapshot.version <= shownVersion) return;
  shownVersion = snapshot.version;
  document.body.dataset.version = snapshot.version;
  document.getElementById('desktop-name').textContent = snapshot.desktop ? `on ${snapshot.desktop}` : '';
  applySystemColours(snapshot);
  renderProgramWindows(snapshot, programWindows, modalLayer);
  renderApplications(snapshot, applicationWindows);
  renderTaskList(snapshot, document.getElementById('task-list'));
  renderCap(snapshot);
  renderRouting(snapshot);
  renderTrace(snapshot, trace);
  followShell(snapshot, document.getElementById('shell-windows'));
}

// The program has ended: nothing on the page acts any more.
function showEnded(farewell) {
  ended = true;
  stopCap();
  document.body.classList.add('ended');
  for (const control of document.querySelectorAll('button, input, select, summary')) {
    control.disabled = true;
    control.setAttribute('aria-disabled', 'true');
  }
  document.getElementById('start-menu').open = false;
  setConnection('ended', 'lost');
  const saved = farewell.settings ? `The settings were saved to ${farewell.settings}.` : 'No settings were saved.';
  const cause = farewell.cause ? `: ${farewell.cause}` : '';
  const banner = document.getElementById('ended');
  banner.textContent = `Orbidesk has ended${cause}. ${saved} You can close this tab.`;
  banner.hidden = false;
  // Once ended, that alone is said: what failed on the way down is no news.
  notice.hidden = true;
}

function handleEvent(block) {
  let kind = 'message';
  let data = '';
  for (const line of block.split('\n')) {
    if (line.startsWith('event: ')) kind = line.slice(7);
    else if (line.startsWith('data: ')) data += line.slice(6);
  }
  if (kind === 'ended') showEnded(data ? JSON.parse(data) : {});
  else if (kind === 'patch' && data && followed) {
    const patch = JSON.parse(data);
    followed = { ...followed, ...patch.changed, version: patch.version, trace: patch.trace };
    render(followed);
  } else if (data) render(followed = JSON.parse(data));
}

// Server-sent events over fetch, which can carry the session header.
async function follow() {
  while (!ended) {
    try {
      const response = await sessionFetch('/api/events');
      if (!response.ok) throw new Error(response.statusText);
      setConnection('live', 'live');
      const reader = response.body.pipeThrough(new TextDecoderStream()).getReader();
      let pending = '';
      for (;;) {
        const { value, done } = await reader.read();
        if (done) break;
        pending += value;
        let end;
        while ((end = pending.indexOf('\n\n')) >= 0) {
          handleEvent(pending.slice(0, end));
          pending = pending.slice(end + 2);
        }
      }
    } catch {
      // Told below.
    }
    if (ended) return;
    setConnection('program not reachable', 'lost');
    await new Promise(resolve => setTimeout(resolve, reconnectDelay));
  }
}

window.addEventListener('orbidesk-refusal', event => {
  if (ended) return;
  notice.textContent = event.detail ? `Not done: ${event.detail}` : '';
  notice.hidden = !event.detail;
});

// On the real desktop the program's dialog counts as in front while the person works in the dialog's part
// of this page; elsewhere in the page the cap drives the program that was in front before the page. A
// page without a session has nothing to report.
const dialogPart = '#program-windows, #modal-layer';

function reportFocus() {
  let inDialog = false;
  let reported = null;
  const report = now => {
    if (now === reported) return;
    reported = now;
    act({ kind: 'focus', focused: now });
  };
  const follow = event => {
    inDialog = event.target instanceof Element && event.target.closest(dialogPart) !== null;
    report(inDialog);
  };
  document.addEventListener('pointerdown', follow, true);
  document.addEventListener('focusin', follow, true);
  window.addEventListener('focus', () => report(inDialog));
  window.addEventListener('blur', () => report(false));
  report(false);
}

buildCap(document.getElementById('cap-axes'));
openSession().then(() => {
  sessionFetch('/api/snapshot').then(response => response.json()).then(render).catch(() => {});
  follow();
  reportFocus();
}).catch(error => {
  setConnection('no session', 'lost');
  notice.textContent = error.message;
  notice.hidden = false;
});
