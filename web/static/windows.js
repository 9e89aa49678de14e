// The program's windows as the platform has them: the main dialog with every control at its place,
// its menu bar and caption; dialogs run modally, message boxes and file dialogs in a layer over the page;
// modeless ones (the About box) beside the main dialog.
// Elements are kept per window handle and updated in place, so a list the person has open or a slider
// being dragged is not rebuilt under the mouse.

import { element } from './dom.js';
import { act, sessionFetch } from './actions.js';

const answerNames = { 1: 'OK', 2: 'Cancel', 3: 'Abort', 4: 'Retry', 5: 'Ignore', 6: 'Yes', 7: 'No' };
const sliderKeys = {
  ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down',
  PageUp: 'pageup', PageDown: 'pagedown', Home: 'home', End: 'end',
};
// The height of a drop-down list's field; the control's rectangle also holds the dropped list.
const comboFieldHeight = 21;

const elements = new Map();
let frontWindow = 0;

// "&Help" shows as "Help": the ampersand only marks the keyboard shortcut.
function plain(text) {
  return text.replace(/&(.)/g, '$1');
}

function place(node, control, height = control.height) {
  Object.assign(node.style, {
    left: `${control.x}px`, top: `${control.y}px`, width: `${control.width}px`, height: `${height}px`,
  });
}

function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

function createControl(control) {
  let node;
  switch (control.kind) {
    case 'button':
      node = element('button', 'control push-button');
      node.type = 'button';
      node.addEventListener('click', () => act({ kind: 'click', control: control.window }));
      break;
    case 'checkbox': {
      node = element('label', 'control check-box');
      const box = element('input');
      box.type = 'checkbox';
      box.addEventListener('change', () => act({ kind: 'check', control: control.window, ticked: box.checked }));
      node.append(box, element('span'));
      break;
    }
    case 'picture':
      node = element('img', 'control picture');
      node.alt = '';
      break;
    case 'combobox':
      node = element('select', 'control combo-box');
      node.addEventListener('change', () => act({ kind: 'pick', control: control.window, index: node.selectedIndex }));
      break;
    case 'edit':
      node = element('input', 'control edit');
      node.type = 'text';
      node.readOnly = true;
      break;
    case 'slider':
      node = element('input', 'control slider');
      node.type = 'range';
      // The mouse reports on release only; keys move the slider as keys do, without a release.
      node.addEventListener('change', () => act({ kind: 'drag', control: control.window, position: Number(node.value) }));
      node.addEventListener('keydown', event => {
        const key = sliderKeys[event.key];
        if (!key) return;
        event.preventDefault();
        event.stopPropagation();
        act({ kind: 'key', control: control.window, key });
      });
      break;
    case 'frame':
      node = element('div', 'control frame');
      break;
    case 'groupbox':
      node = element('fieldset', 'control group-box');
      node.append(element('legend'));
      break;
    default:
      node = element('div', 'control text');
  }
  node.dataset.controlId = control.id;
  node.dataset.kind = control.kind;
  return node;
}

// Pictures are fetched with the session's header and shown from memory; a slower, older answer never
// replaces a newer picture.
async function loadPicture(node, control) {
  const version = String(control.pictureVersion);
  node.dataset.pictureVersion = version;
  try {
    const response = await sessionFetch(`/api/pictures/${control.window}.png?v=${version}`);
    if (!response.ok || node.dataset.pictureVersion !== version) return;
    const address = URL.createObjectURL(await response.blob());
    if (node.dataset.pictureVersion !== version) return URL.revokeObjectURL(address);
    if (node.src.startsWith('blob:')) URL.revokeObjectURL(node.src);
    node.src = address;
    node.dataset.shown = version;
  } catch {
    // The next snapshot tries again.
    if (node.dataset.pictureVersion === version) delete node.dataset.pictureVersion;
  }
}

function updateControl(node, control, windowEnabled) {
  node.hidden = !control.visible;
  const usable = windowEnabled && control.enabled;
  switch (control.kind) {
    case 'button':
      setText(node, plain(control.text));
      node.disabled = !usable;
      node.classList.toggle('default', control.defaultButton);
      place(node, control);
      return;
    case 'checkbox': {
      const box = node.querySelector('input');
      box.checked = control.checked;
      box.disabled = !usable;
      setText(node.querySelector('span'), plain(control.text));
      place(node, control);
      return;
    }
    case 'picture': {
      if (control.pictureVersion && node.dataset.pictureVersion !== String(control.pictureVersion))
        loadPicture(node, control);
      node.dataset.fill = control.fill;
      place(node, control);
      return;
    }
    case 'combobox': {
      const wanted = control.entries.join('\n');
      if (node.dataset.entries !== wanted) {
        node.replaceChildren(...control.entries.map(text => element('option', '', text)));
        node.dataset.entries = wanted;
      }
      if (node.selectedIndex !== control.selection) node.selectedIndex = control.selection;
      node.disabled = !usable;
      place(node, control, Math.min(control.height, comboFieldHeight));
      return;
    }
    case 'edit':
      if (node.value !== control.text) node.value = control.text;
      node.disabled = !usable;
      place(node, control);
      return;
    case 'slider':
      node.min = control.minimum;
      node.max = control.maximum;
      if (!node.matches(':active')) node.value = control.position;
      node.disabled = !usable;
      place(node, control);
      return;
    case 'groupbox':
      setText(node.querySelector('legend'), plain(control.text));
      place(node, control);
      return;
    default:
      setText(node, plain(control.text));
      place(node, control);
  }
}

// An item with MF_HELP ("&Help") stands at the right end of the bar, and so do the items after it.
function placeMenuItem(top, item) {
  top.classList.toggle('right-aligned', Boolean(item.rightAligned));
}

function menuBar(window) {
  const bar = element('nav', 'menu-bar');
  for (const item of window.menu) {
    const top = element('div', 'menu-top');
    placeMenuItem(top, item);
    const title = element('button', 'menu-title', plain(item.text));
    title.type = 'button';
    title.disabled = !item.enabled;
    top.append(title);
    if (item.items) {
      const list = element('div', 'menu-list');
      list.hidden = true;
      for (const entry of item.items) {
        if (entry.separator) {
          list.append(element('hr'));
          continue;
        }
        const choice = element('button', 'menu-item', plain(entry.text));
        choice.type = 'button';
        choice.disabled = !entry.enabled;
        choice.dataset.command = entry.command;
        choice.addEventListener('click', () => {
          list.hidden = true;
          act({ kind: 'menu', window: window.window, command: entry.command });
        });
        list.append(choice);
      }
      title.addEventListener('click', () => {
        for (const other of bar.querySelectorAll('.menu-list')) if (other !== list) other.hidden = true;
        list.hidden = !list.hidden;
      });
      top.append(list);
    } else {
      title.dataset.command = item.command;
      title.addEventListener('click', () => act({ kind: 'menu', window: window.window, command: item.command }));
    }
    bar.append(top);
  }
  return bar;
}

// The caption shows only the buttons the window's styles give it.
function captionButton(window, label, title, kind, className = 'caption-button') {
  const button = element('button', className, label);
  button.type = 'button';
  button.title = title;
  button.addEventListener('click', event => {
    event.stopPropagation();
    act({ kind, window: window.window });
  });
  return button;
}

function caption(window) {
  const bar = element('div', 'caption');
  bar.append(element('span', 'caption-title'));
  const buttons = window.captionButtons || {};
  if (buttons.minimize) bar.append(captionButton(window, '_', 'Minimise', 'minimize'));
  if (buttons.close) bar.append(captionButton(window, '×', 'Close', 'close', 'caption-button close-box'));
  return bar;
}

function messageBoxBody(window, node) {
  const body = element('div', 'box-body');
  body.append(element('p', 'box-text', window.text));
  const buttons = element('div', 'box-buttons');
  for (const answer of window.answers) {
    const button = element('button', 'push-button', answerNames[answer] || String(answer));
    button.type = 'button';
    button.dataset.answer = answer;
    button.addEventListener('click', () => act({ kind: 'answer', answer }));
    buttons.append(button);
  }
  body.append(buttons);
  node.append(body);
}

function fileDialogBody(window, node) {
  const body = element('form', 'file-body');
  const list = element('ul', 'file-list');
  const name = element('input', 'file-name');
  name.type = 'text';
  name.value = window.fileName;
  name.setAttribute('aria-label', 'File name');
  const ok = element('button', 'push-button default', window.save ? 'Save' : 'Open');
  ok.type = 'submit';
  const cancel = element('button', 'push-button', 'Cancel');
  cancel.type = 'button';
  const refusal = element('p', 'refusal');
  body.addEventListener('submit', event => {
    event.preventDefault();
    act({ kind: 'chooseFile', path: name.value }).then(reason => { refusal.textContent = reason.trim(); });
  });
  cancel.addEventListener('click', () => act({ kind: 'cancelFile' }));
  const buttons = element('div', 'box-buttons');
  buttons.append(ok, cancel);
  body.append(element('p', 'hint', 'Files of the run directory:'), list, name, refusal, buttons);
  node.append(body);
  node.fileList = list;
  node.fileName = name;
}

function updateFileList(node, files) {
  const wanted = files.join('\n');
  if (node.fileList.dataset.files === wanted) return;
  node.fileList.dataset.files = wanted;
  node.fileList.replaceChildren(...files.map(file => {
    const entry = element('li');
    const pick = element('button', 'file-entry', file);
    pick.type = 'button';
    pick.addEventListener('click', () => { node.fileName.value = file; });
    entry.append(pick);
    return entry;
  }));
}

function createWindow(window) {
  const node = element('div', `window ${window.kind}`);
  node.dataset.window = window.window;
  node.dataset.windowKind = window.kind;
  node.tabIndex = -1;
  node.append(caption(window));
  if (window.menu.length) node.append(menuBar(window));
  if (window.kind === 'messagebox') messageBoxBody(window, node);
  else if (window.kind === 'filedialog') fileDialogBody(window, node);
  else {
    const client = element('div', 'client');
    client.style.width = `${window.width}px`;
    client.style.height = `${window.height}px`;
    node.append(client);
    node.client = client;
    node.controls = new Map();
  }
  // A click anywhere brings the window to the front first, as on a real desktop.
  node.addEventListener('pointerdown', () => {
    if (frontWindow !== window.window) act({ kind: 'activate', window: window.window });
  }, true);
  node.addEventListener('keydown', event => {
    if (event.target.matches('select, input[type=range], input.file-name')) return;
    if (event.key === 'Enter') act({ kind: 'enter', window: window.window });
    else if (event.key === 'Escape') act({ kind: 'escape', window: window.window });
    else return;
    event.preventDefault();
  });
  return node;
}

// The window's texts in the face the platform writes them in, so they take the room they take there.
function applyWindowFont(node, window) {
  const family = window.fontFamily || '';
  if (node.dataset.fontFamily === family) return;
  node.dataset.fontFamily = family;
  node.style.fontFamily = family ? `"${family}", sans-serif` : '';
}

function updateWindow(node, window, snapshot) {
  setText(node.querySelector('.caption-title'), window.title);
  applyWindowFont(node, window);
  node.classList.toggle('front', window.window === snapshot.foreground.window);
  node.classList.toggle('disabled', !window.enabled);
  if (node.controls) {
    const seen = new Set();
    for (const control of window.controls) {
      // A drop-down list draws its own field; its edit child is not a control of the dialog.
      let controlNode = node.controls.get(control.window);
      if (!controlNode || controlNode.dataset.kind !== control.kind) {
        controlNode?.remove();
        controlNode = createControl(control);
        node.controls.set(control.window, controlNode);
        node.client.append(controlNode);
      }
      updateControl(controlNode, control, window.enabled);
      seen.add(control.window);
    }
    for (const [handle, controlNode] of node.controls)
      if (!seen.has(handle)) {
        controlNode.remove();
        node.controls.delete(handle);
      }
  }
  if (window.kind === 'filedialog') updateFileList(node, snapshot.files);
}

// Program windows that hold their owner's input (dialogs run modally, message boxes, file dialogs) go to
// `modalLayer`, topmost last, which covers the rest of the desktop; all others, the modeless About box
// among them, go to `desk` and leave everything usable.
export function renderProgramWindows(snapshot, desk, modalLayer) {
  frontWindow = snapshot.foreground.window;
  const program = snapshot.windows.filter(window => window.kind !== 'application');
  const seen = new Set();
  const modal = [];
  for (const window of program) {
    let node = elements.get(window.window);
    if (!node) {
      node = createWindow(window);
      elements.set(window.window, node);
    }
    updateWindow(node, window, snapshot);
    if (window.modal) modal.push(node);
    else if (node.parentElement !== desk) desk.append(node);
    seen.add(window.window);
  }
  // Topmost first in the snapshot: the last child of the layer is drawn on top. Nodes move only when the
  // order changed, since moving one takes the keyboard focus away from it.
  modal.reverse();
  const current = [...modalLayer.children];
  if (current.length !== modal.length || current.some((node, index) => node !== modal[index]))
    modalLayer.append(...modal);
  modalLayer.hidden = modal.length === 0;
  for (const [handle, node] of elements)
    if (!seen.has(handle)) {
      node.remove();
      elements.delete(handle);
    }
}
