// The page draws with the desktop's own system colours (GetSysColor), which every snapshot carries: the
// style sheet only names them (var(--face), var(--title)...), so a picture whose key colour the program
// replaced with the button face blends into the page's dialog exactly as it does on the desktop.

let shown = '';

export function applySystemColours(snapshot) {
  const colours = snapshot.colours || {};
  const wanted = JSON.stringify(colours);
  if (wanted === shown) return;
  shown = wanted;
  const root = document.documentElement.style;
  for (const [name, value] of Object.entries(colours)) root.setProperty(`--${name}`, value);
}
