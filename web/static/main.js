// The page: follows the program's snapshots as server-sent events and draws them.

import { act } from './actions.js';
import { applySystemColours } from './colours.js';
import { renderProgramWindows } from './windows.js';
import { buildCap, renderApplications, renderCap, renderRouting, renderTrace } from './panels.js';

const programWindows = document.getElementById('program-windows');
const applicationWindows = document.getElementById('application-windows');
const modalLayer = document.getElementById('modal-layer');
const trace = document.getElementById('trace');
const connection = document.getElementById('connection');
let shownVersion = 0;

function render(snapshot) {
  if (snapshot.version <= shownVersion) return;
  shownVersion = snapshot.version;
  document.body.dataset.version = snapshot.version;
  applySystemColours(snapshot);
  renderProgramWindows(snapshot, programWindows, modalLayer);
  renderApplications(snapshot, applicationWindows);
  renderCap(snapshot);
  renderRouting(snapshot);
  renderTrace(snapshot, trace);
}

function follow() {
  const events = new EventSource('/api/events');
  events.onopen = () => { connection.textContent = 'live'; connection.className = 'connection live'; };
  events.onmessage = message => render(JSON.parse(message.data));
  // The program has ended (or the stream broke): say so; the browser retries on its own.
  events.onerror = () => { connection.textContent = 'program not reachable'; connection.className = 'connection lost'; };
}

// On the real desktop the program's dialog counts as in front while the person works in this page.
window.addEventListener('focus', () => act({ kind: 'focus', focused: true }));
window.addEventListener('blur', () => act({ kind: 'focus', focused: false }));
if (document.hasFocus()) act({ kind: 'focus', focused: true });

buildCap(document.getElementById('cap-axes'));
fetch('/api/snapshot').then(response => response.json()).then(render).catch(() => {});
follow();
