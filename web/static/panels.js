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
// A held key pushes as a hand does: half the axis at once, then further the longer it is held, up to the
// whole range after keyRamp milliseconds; the push grows every keyStep milliseconds.
const keyStart = 0.5;
const keyRamp = 1000;
const keyStep = 50;
const traceLinesShown = 300;

// --- The cap -------------------------------------------------------------------------------------

const capValues = [0, 0, 0, 0, 0, 0];
const sliders = [];
let confirming = 0;
let stopped = false;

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
  if (stopped || capValues[axis] === value) return;
  capValues[axis] = value;
  sliders[axis].value = value;
  sendCap();
}

// How far a key held for `heldMilliseconds` pushes the axis.
export function keyPush(axis, heldMilliseconds) {
  const share = Math.min(1, keyStart + (1 - keyStart) * Math.max(0, heldMilliseconds) / keyRamp);
  return Math.round(axisLimits[axis] * share);
}

// The axes pushed by a held key: axis → { sign, since }.
const heldKeys = new Map();
let pushing = 0;

function pushHeldKeys() {
  for (const [axis, { sign, since }] of heldKeys) setAxis(axis, sign * keyPush(axis, performance.now() - since));
  if (!heldKeys.size && pushing) {
    clearInterval(pushing);
    pushing = 0;
  }
}

function holdKey(axis, sign) {
  heldKeys.set(axis, { sign, since: performance.now() });
  pushHeldKeys();
  if (!pushing) pushing = setInterval(pushHeldKeys, keyStep);
}

function releaseKey(axis) {
  if (!heldKeys.delete(axis)) return;
  setAxis(axis, 0);
  pushHeldKeys();
}

// Where typed letters are text, not the cap: every other control (a drop-down, a slider, a button) leaves
// the keys to the cap.
const textField = 'input:not([type]), input[type=text], input[type=search], input[type=number], textarea, [contenteditable]';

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
  document.addEventListener('keydown', event => {
    if (event.target instanceof Element && event.target.matches(textField)) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const axis = axisKeys.findIndex(keys => keys.includes(event.key));
    if (axis < 0) return;
    // A drop-down with the focus would otherwise jump to the entry the letter starts.
    event.preventDefault();
    if (!event.repeat) holdKey(axis, event.key === axisKeys[axis][1] ? 1 : -1);
  });
  document.addEventListener('keyup', event => {
    const axis = axisKeys.findIndex(keys => keys.includes(event.key));
    if (axis >= 0) releaseKey(axis);
  });
  window.addEventListener('blur', () => axisNames.forEach((_, axis) => releaseKey(axis)));
}

// The program has ended: the cap is let go here too, and nothing is sent any more.
export function stopCap() {
  stopped = true;
  clearInterval(confirming);
  confirming = 0;
  clearInterval(pushing);
  pushing = 0;
  heldKeys.clear();
  capValues.fill(0);
  sliders.forEach(slider => { slider.value = 0; });
  document.getElementById('cap-values').textContent = capValues.join(' ');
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
  // Shown only once a snapshot says which desktop this is: a page without a session offers nothing.
  document.getElementById('first-hint').hidden = false;
  document.getElementById('stand-in-hint').hidden = !offered;
  document.getElementById('real-desktop-hint').hidden = offered;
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

// Key names as the desktop's keyboard calls them, by virtual-key code.
const keyNames = new Map([
  [8, 'BackSpace'], [9, 'Tab'], [13, 'Return'], [16, 'Shift'], [17, 'Ctrl'], [18, 'Alt'], [27, 'Escape'],
  [32, 'space'], [33, 'Page_Up'], [34, 'Page_Down'], [35, 'End'], [36, 'Home'], [37, 'Left'], [38, 'Up'],
  [39, 'Right'], [40, 'Down'], [45, 'Insert'], [46, 'Delete'], [107, 'KP_Add'], [109, 'KP_Subtract'],
  [186, ';'], [187, '='], [188, ','], [189, '-'], [190, '.'], [191, '/'], [219, '['], [221, ']'],
  ...Array.from({ length: 10 }, (_, digit) => [48 + digit, String(digit)]),
  ...Array.from({ length: 26 }, (_, letter) => [65 + letter, String.fromCharCode(97 + letter)]),
  ...Array.from({ length: 12 }, (_, number) => [112 + number, `F${number + 1}`]),
]);
const modifierKeys = new Map([[16, 'Shift'], [17, 'Ctrl'], [18, 'Alt']]);
// The modifiers each window holds down, as the trace has told so far.
const heldModifiers = new Map();

// "Page_Down", "Ctrl+=" for a key message of the trace; '' for any other line.
export function keyNameOf(text, held = heldModifiers) {
  const found = text.match(/^post \S+ (.*) WM_(SYS)?KEY(DOWN|UP) wParam=(\d+) /);
  if (!found) return '';
  const [, target, , direction, code] = found;
  const key = Number(code);
  const modifiers = held.get(target) ?? new Set();
  held.set(target, modifiers);
  if (modifierKeys.has(key)) {
    if (direction === 'DOWN') modifiers.add(modifierKeys.get(key));
    else modifiers.delete(modifierKeys.get(key));
    return modifierKeys.get(key);
  }
  const name = keyNames.get(key) ?? `key ${key}`;
  return direction === 'DOWN' ? [...['Ctrl', 'Alt', 'Shift'].filter(modifier => modifiers.has(modifier)), name].join('+') : name;
}

export function renderRouting(snapshot) {
  const front = snapshot.foreground;
  document.getElementById('front-title').textContent = front.window ? `"${front.title}"` : 'nothing';
  document.getElementById('front-class').textContent = front.window ? front.className : '–';
  document.getElementById('front-handler').textContent = front.handler || 'nothing';
  document.getElementById('lit-axis').textContent = snapshot.litAxis >= 0 ? `${axisNames[snapshot.litAxis]} Axis` : 'none';
}

export function renderTrace(snapshot, list) {
  const fresh = snapshot.trace.filter(line => line.number > lastTraceLine);
  if (!fresh.length) return;
  const atBottom = list.scrollTop + list.clientHeight >= list.scrollHeight - 4;
  for (const line of fresh) {
    // The number is drawn by the page, so that no width of it is ever cut.
    const item = element('li', '');
    item.append(element('span', 'trace-number', String(line.number)), element('span', 'trace-text', line.text));
    const key = keyNameOf(line.text);
    if (key) item.append(element('span', 'trace-key', key));
    item.dataset.number = line.number;
    list.append(item);
  }
  lastTraceLine = fresh[fresh.length - 1].number;
  while (list.children.length > traceLinesShown) list.firstElementChild.remove();
  if (atBottom) list.scrollTop = list.scrollHeight;
}
