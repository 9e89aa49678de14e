// Everything around the program's windows: the stand-in applications' windows and the menu that starts
// them, the cap, what routing sees and the trace of what the applications received.

import { element } from './dom.js';
import { act } from './actions.js';

const axisNames = ['X', 'Y', 'Z', 'A', 'B', 'C'];
// X, Y, A and B reach ±1023, Z and C ±511; a slider spans the whole range.
const axisLimits = [1023, 1023, 511, 1023, 1023, 511];
// Keys that push the cap while held: minus, plus.
const axisKeys = [['a', 'd'], ['s', 'w'], ['f', 'r'], ['k', 'i'], ['j', 'l'], ['u', 'o']];
// While held, the cap is confirmed this often, or the program lets it spring back.
const holdConfirmation = 200;
const traceLinesShown = 300;

// --- The cap -------------------------------------------------------------------------------------

const capValues = [0, 0, 0, 0, 0, 0];
const sliders = [];
let confirming = 0;

function sendCap() {
  act({ kind: 'cap', values: [...capValues] });
  const held = capValues.some(value => value !== 0);
  if (held && !confirming) confirming = setInterval(() => act({ kind: 'cap', values: [...capValues] }), holdConfirmation);
  if (!held && confirming) {
    clearInterval(confirming);
    confirming = 0;
  }
}

function setAxis(axis, value) {
  if (capValues[axis] === value) return;
  capValues[axis] = value;
  sliders[axis].value = value;
  sendCap();
}

export function buildCap(container) {
  axisNames.forEach((name, axis) => {
    const row = element('label', 'cap-axis');
    const slider = element('input', 'cap-slider');
    slider.type = 'range';
    slider.min = -axisLimits[axis];
    slider.max = axisLimits[axis];
    slider.value = 0;
    slider.dataset.axis = name;
    slider.addEventListener('input', () => setAxis(axis, Number(slider.value)));
    const springBack = () => setAxis(axis, 0);
    slider.addEventListener('pointerup', springBack);
    slider.addEventListener('pointercancel', springBack);
    slider.addEventListener('blur', springBack);
    const [minus, plus] = axisKeys[axis];
    row.append(element('span', 'cap-name', name), slider, element('kbd', '', `${minus} / ${plus}`));
    sliders.push(slider);
    container.append(row);
  });
  const typing = target => target.matches('input[type=text], select');
  document.addEventListener('keydown', event => {
    if (event.repeat || typing(event.target) || event.ctrlKey || event.altKey || event.metaKey) return;
    const axis = axisKeys.findIndex(keys => keys.includes(event.key));
    if (axis < 0) return;
    setAxis(axis, (event.key === axisKeys[axis][1] ? 1 : -1) * Math.round(axisLimits[axis] / 2));
  });
  document.addEventListener('keyup', event => {
    const axis = axisKeys.findIndex(keys => keys.includes(event.key));
    if (axis >= 0) setAxis(axis, 0);
  });
  window.addEventListener('blur', () => axisNames.forEach((_, axis) => setAxis(axis, 0)));
}

export function renderCap(snapshot) {
  document.getElementById('cap-sent').textContent = snapshot.cap.sent;
  document.getElementById('cap-values').textContent = snapshot.cap.values.join(' ');
}

// --- Applications --------------------------------------------------------------------------------

let startMenuKey = '';

function renderStartMenu(snapshot) {
  const key = JSON.stringify(snapshot.standIns);
  if (key === startMenuKey) return;
  startMenuKey = key;
  // A real desktop has no stand-ins to start, and its applications are started outside the program.
  const offered = snapshot.standIns.kinds.length > 0;
  document.getElementById('start-menu').hidden = !offered;
  document.getElementById('first-hint').hidden = !offered;
  const items = document.getElementById('start-menu-items');
  const menu = document.getElementById('start-menu');
  const entries = [];
  for (const kind of snapshot.standIns.kinds) {
    const running = snapshot.standIns.running.includes(kind.name);
    const row = element('div', 'start-row');
    row.append(element('span', 'start-name', kind.name));
    if (running) {
      const stop = element('button', 'start-button', 'Stop');
      stop.type = 'button';
      stop.dataset.stop = kind.name;
      stop.addEventListener('click', () => { menu.open = false; act({ kind: 'stop', application: kind.name }); });
      row.append(stop);
    } else {
      for (const variant of ['', ...kind.variants]) {
        const start = element('button', 'start-button', variant ? `Start ${variant}` : 'Start');
        start.type = 'button';
        start.dataset.start = kind.name;
        start.dataset.variant = variant;
        start.addEventListener('click', () => { menu.open = false; act({ kind: 'start', application: kind.name, variant }); });
        row.append(start);
      }
    }
    entries.push(row);
  }
  items.replaceChildren(...entries);
}

function renderApplicationWindows(snapshot, container) {
  // In the order they were started: bringing one to the front changes the z-order, not the layout.
  const windows = snapshot.windows.filter(window => window.kind === 'application')
    .sort((one, other) => one.window - other.window);
  const nodes = windows.map(window => {
    let node = container.querySelector(`[data-window="${window.window}"]`);
    if (!node) {
      node = element('div', 'window application');
      node.dataset.window = window.window;
      node.dataset.windowKind = 'application';
      node.dataset.application = window.application;
      const caption = element('div', 'caption');
      caption.append(element('span', 'caption-title'));
      node.append(caption, element('pre', 'application-state'));
      node.addEventListener('pointerdown', () => act({ kind: 'activate', window: window.window }));
    }
    node.querySelector('.caption-title').textContent = window.title;
    node.querySelector('.application-state').textContent = window.state || window.title;
    node.classList.toggle('front', window.window === snapshot.foreground.window);
    return node;
  });
  const current = [...container.children];
  if (current.length !== nodes.length || current.some((node, index) => node !== nodes[index]))
    container.replaceChildren(...nodes);
}

export function renderApplications(snapshot, container) {
  renderStartMenu(snapshot);
  renderApplicationWindows(snapshot, container);
}

// The program's hidden windows (a minimised main dialog), as a desktop's task list shows them.
let taskListKey = '';

export function renderTaskList(snapshot, container) {
  const key = JSON.stringify(snapshot.hiddenWindows);
  if (key === taskListKey) return;
  taskListKey = key;
  container.replaceChildren(...snapshot.hiddenWindows.map(hidden => {
    const show = element('button', 'task-button', hidden.title);
    show.type = 'button';
    show.title = 'Show this window again';
    show.dataset.show = hidden.window;
    show.addEventListener('click', () => act({ kind: 'show', window: hidden.window }));
    return show;
  }));
  container.hidden = snapshot.hiddenWindows.length === 0;
}

// --- Routing and trace ---------------------------------------------------------------------------

let lastTraceLine = 0;

export function renderRouting(snapshot) {
  const front = snapshot.foreground;
  document.getElementById('front-title').textContent = front.window ? `"${front.title}"` : 'nothing';
  document.getElementById('front-class').textContent = front.window ? front.className : '–';
  document.getElementById('front-handler').textContent = front.handler || 'no handler';
  document.getElementById('lit-axis').textContent = snapshot.litAxis >= 0 ? `${axisNames[snapshot.litAxis]} Axis` : 'none';
}

export function renderTrace(snapshot, list) {
  const fresh = snapshot.trace.filter(line => line.number > lastTraceLine);
  if (!fresh.length) return;
  const atBottom = list.scrollTop + list.clientHeight >= list.scrollHeight - 4;
  for (const line of fresh) {
    const item = element('li', '', line.text);
    item.value = line.number;
    list.append(item);
  }
  lastTraceLine = fresh[fresh.length - 1].number;
  while (list.children.length > traceLinesShown) list.firstElementChild.remove();
  if (atBottom) list.scrollTop = list.scrollHeight;
}
