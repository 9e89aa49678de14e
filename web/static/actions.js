// Sends the person's actions to the program, one after the other, so that they reach it in the order
// they were made. Each carries the launch's token in a header, which only this page can know.

const token = document.querySelector('meta[name="orbidesk-action-token"]').content;
let queue = Promise.resolve();

// Resolves to the reason the program's front end refused the action, or to '' when it took it.
export function act(action) {
  const sent = queue.then(() => fetch('/api/actions', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', 'X-Orbidesk-Token': token },
    body: JSON.stringify(action),
  }).then(response => (response.ok ? '' : response.text()))
    .catch(() => 'the program is not reachable'));
  queue = sent;
  return sent;
}
