// Sends the person's actions to the program, one after the other, so that they reach it in the order
// they were made. Each carries the launch's token in a header, which only this page can know.

const token = document.querySelector('meta[name="orbidesk-action-token"]').content;
let queue = Promise.resolve();

export function act(action) {
  queue = queue.then(() => fetch('/api/actions', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', 'X-Orbidesk-Token': token },
    body: JSON.stringify(action),
  }).then(response => {
    if (!response.ok) response.text().then(text => console.warn('refused:', action.kind, text));
  }).catch(error => console.warn('not sent:', action.kind, error)));
  return queue;
}
