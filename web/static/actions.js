// The page's session and its requests. Orbidesk prints an address whose fragment holds the launch's
// token; fragments never leave the browser. The page trades the token once for a session key, keeps the
// key in this tab's session storage (which no other origin, nor another port, can read) and sends it in
// a header with every request. No cookie is involved, so other local servers the browser visits learn
// nothing. Actions are sent one after the other, so that they reach the program in the order they were
// made, and each comes back with how it went.

const sessionStorageKey = 'orbidesk-session';
let sessionKey = '';
let queue = Promise.resolve();

async function errorText(response) {
  try {
    return (await response.json()).error || response.statusText;
  } catch {
    return response.statusText;
  }
}

// Resolves when the page has a session; rejects with what the person should do when it has none.
export async function openSession() {
  const token = new URLSearchParams(location.hash.slice(1)).get('token');
  if (token) {
    // Out of the address bar and this history entry before anything else.
    history.replaceState(null, '', location.pathname);
    const response = await fetch('/api/session', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ token }),
    });
    if (response.ok) sessionStorage.setItem(sessionStorageKey, (await response.json()).session);
    else if (!sessionStorage.getItem(sessionStorageKey)) throw new Error(await errorText(response));
  }
  sessionKey = sessionStorage.getItem(sessionStorageKey) || '';
  if (!sessionKey) throw new Error('Open the address that Orbidesk printed in its terminal.');
}

// A request of this session.
export function sessionFetch(path, options = {}) {
  return fetch(path, { ...options, headers: { ...(options.headers || {}), 'X-Orbidesk-Session': sessionKey } });
}

// Resolves to the reason the program refused the action, or to '' when it was done. A refusal is also
// announced to the page ('orbidesk-refusal' on window), so that the person sees why.
export function act(action) {
  const sent = queue.then(async () => {
    let reason = '';
    try {
      const response = await sessionFetch('/api/actions', {
        method: 'POST',
        headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify(action),
      });
      if (!response.ok) reason = await errorText(response);
    } catch {
      reason = 'The program is not reachable.';
    }
    window.dispatchEvent(new CustomEvent('orbidesk-refusal', { detail: reason }));
    return reason;
  });
  queue = sent;
  return sent;
}
