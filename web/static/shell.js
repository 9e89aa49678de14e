// What the program asked of the desktop's shell. A web page it opens ("Get More!") opens in a new tab;
// a help file it asks for is not shipped, and a small window says so. Each request is acted on once per
// tab, also across reloads.

import { element } from './dom.js';

const seenKey = 'orbidesk-shell-seen';

function loadSeen(snapshot) {
  const stored = sessionStorage.getItem(seenKey);
  if (stored) return JSON.parse(stored);
  // A tab that opens later does not replay what was asked before it came.
  const latest = kind => Math.max(0, ...snapshot.shell.filter(event => event[kind]).map(event => event.number));
  return { open: latest('open'), help: latest('help') };
}

function shellWindow(title, body, container) {
  const node = element('div', 'window shell-window front');
  const caption = element('div', 'caption');
  caption.append(element('span', 'caption-title', title));
  const content = element('div', 'box-body');
  content.append(body);
  const buttons = element('div', 'box-buttons');
  const ok = element('button', 'push-button', 'OK');
  ok.type = 'button';
  ok.addEventListener('click', () => node.remove());
  buttons.append(ok);
  content.append(buttons);
  node.append(caption, content);
  container.append(node);
  return node;
}

function openPage(address, container) {
  const opened = window.open(address, '_blank', 'noopener,noreferrer');
  // A browser that blocks the new tab still leaves the person a link to follow.
  const text = element('p', 'box-text', opened === null ? 'The program asked to open a page: ' : 'Opened in a new tab: ');
  const link = element('a', '', address);
  link.href = address;
  link.target = '_blank';
  link.rel = 'noopener noreferrer';
  text.append(link);
  shellWindow('Get More!', text, container).dataset.shell = 'open';
}

function showHelpRequest(file, container) {
  const text = element('p', 'box-text',
    `The program asked for its help file "${file}". The help file is not shipped with Orbidesk.`);
  shellWindow('Help', text, container).dataset.shell = 'help';
}

export function followShell(snapshot, container) {
  const seen = loadSeen(snapshot);
  for (const event of snapshot.shell) {
    if (event.open && event.number > seen.open) {
      seen.open = event.number;
      openPage(event.open, container);
    } else if (event.help && event.number > seen.help) {
      seen.help = event.number;
      showHelpRequest(event.help, container);
    }
  }
  sessionStorage.setItem(seenKey, JSON.stringify(seen));
}
