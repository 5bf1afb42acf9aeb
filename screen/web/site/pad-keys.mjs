// The on-screen keys of each program's page, from the table of the
// programs' keys: one HTML fragment a program (OUTPUT/NAME.html), the
// buttons the page's pad holds (page/touch-pad.js gives them their work),
// and OUTPUT/default.html for a program the tables do not name.
//
//   node pad-keys.mjs OUTPUT TABLE...
//
// A table's lines (# starts a comment) hold, apart by tabs: program, screen,
// from, key, does. A key is named as KeyboardEvent.key names it, Space for
// the space bar, "any" where any key goes on, "entry:CHARS" for a line
// entry that takes CHARS besides Enter and Backspace, "text" for a free text
// entry.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';


// The named keys the pages know (screen-page.js), with their captions and
// spoken names; the pad shows them in this order, in these groups.
const kNamedKeys = [
  ['Escape', 'Esc', 'Escape'], ['Tab', 'Tab ⇥', 'Tab'],
  ['F1'], ['F2'], ['F3'], ['F4'], ['F5'], ['F6'], ['F7'], ['F8'], ['F9'], ['F10'], ['F11'], ['F12'],
  ['Insert', 'Ins', 'Insert'], ['Delete', 'Del', 'Delete'], ['Home'], ['End'],
  ['PageUp', 'PgUp', 'Page up'], ['PageDown', 'PgDn', 'Page down'],
  ['ArrowUp', '↑', 'Up'], ['ArrowLeft', '←', 'Left'], ['ArrowDown', '↓', 'Down'],
  ['ArrowRight', '→', 'Right'],
  ['Backspace', '⌫', 'Backspace'], [' ', 'Space', 'Space'], ['Enter', 'Enter ⏎', 'Enter'],
];
const kGroupOf = (key) => {
  if (/^F\d+$/.test(key)) return 'function';
  if (key.startsWith('Arrow')) return 'arrows';
  if (['Insert', 'Delete', 'Home', 'End', 'PageUp', 'PageDown'].includes(key)) return 'moves';
  if (key.length === 1 && key !== ' ') return 'characters';
  return 'main';
};
const kGroups = ['characters', 'function', 'moves', 'arrows', 'main'];

// The key "Any key" sends: the first of these the program does not list.
const kAnyKeys = 'xzqjvwkgbhXZQ';

// Where no table names a program: the keys most programs read.
const kDefaultKeys = ['Escape', 'ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight', ' ', 'Enter'];

const escapeHtml = (text) => text.replace(/[&<>"]/g, (c) => ({
  '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));

// A table's rows: { program, screen, from, key, does, where } (`where`:
// its file and line, for a message).
export function readRows(file) {
  const rows = [];
  for (const [index, line] of readFileSync(file, 'utf8').split('\n').entries()) {
    if (line.trim() === '' || line.startsWith('#')) continue;
    const fields = line.split('\t');
    if (fields.length < 5) throw new Error(`${file}:${index + 1}: five fields apart by tabs`);
    const [program, screen, from, key, does] = fields;
    rows.push({ program, screen, from: from.trim(), key, does, where: `${file}:${index + 1}` });
  }
  return rows;
}

// { program: { keys: Set, entryKeys: Set, text: bool, does: Map key -> [does] } }
export function readTables(files) {
  const programs = new Map();
  for (const file of files) {
    for (const { program, key, does, where } of readRows(file)) {
      if (!programs.has(program)) {
        programs.set(program, { keys: new Set(), entryKeys: new Set(), text: false, any: false,
                                does: new Map() });
      }
      const entry = programs.get(program);
      const note = (name) => {
        if (!entry.does.has(name)) entry.does.set(name, []);
        if (does && !entry.does.get(name).includes(does)) entry.does.get(name).push(does);
      };
      if (key === 'any') {
        // Any key goes on (or any key the screen does not list): Enter, or
        // the pad's Any key.
        entry.any = true;
        entry.keys.add('Enter');
      } else if (key === 'text') {
        entry.text = true;
        entry.keys.add('Enter');
        entry.keys.add('Backspace');
      } else if (key.startsWith('entry:')) {
        for (const character of key.slice('entry:'.length)) entry.entryKeys.add(character);
        entry.keys.add('Enter');
        entry.keys.add('Backspace');
        note('Enter');
      } else {
        const name = key === 'Space' ? ' ' : key;
        if ([...name].length !== 1 && !kNamedKeys.some(([known]) => known === name)) {
          throw new Error(`${where}: no such key: ${key}`);
        }
        entry.keys.add(name);
        note(name);
      }
    }
  }
  return programs;
}

function button(key, does) {
  const named = kNamedKeys.find(([known]) => known === key);
  const caption = named ? (named[1] || key) : key;
  const spoken = named ? (named[2] || key) : key;
  const title = does && does.length > 0 ? ` title="${escapeHtml(`${spoken}: ${does.join('; ')}`)}"` : '';
  const wide = key === ' ' || key === 'Enter' ? ' class="wide"' : '';
  return `<button type="button" data-key="${escapeHtml(key)}" aria-label="${escapeHtml(spoken)}"` +
         `${title}${wide}>${escapeHtml(caption)}</button>`;
}

// The pad's keys of one program: its keys by group, the characters of its
// entries with them (or on the full keyboard, when there are many), and the
// button that opens the full keyboard where it takes free text.
export function padHtml({ keys, entryKeys = new Set(), text = false, any = false,
                          does = new Map() }) {
  const all = new Set(keys);
  // The digits and signs of the entries go on the pad; their letters (an
  // exponent's E, a text's answers) are typed on the full keyboard.
  let keyboard = text;
  for (const character of entryKeys) {
    if (/\p{L}/u.test(character)) keyboard = true;
    else all.add(character);
  }
  // A letter the program takes in either case: one key, the small letter.
  for (const key of [...all]) {
    if (key.length === 1 && key !== key.toLowerCase() && all.has(key.toLowerCase())) all.delete(key);
  }
  const order = (key) => {
    const named = kNamedKeys.findIndex(([known]) => known === key);
    if (named >= 0) return named;
    // Digits in their order, then the other characters as the table has them.
    return /[0-9]/.test(key) ? -100 + Number(key) : -50 + [...all].indexOf(key) / 1000;
  };
  const lines = [];
  for (const group of kGroups) {
    const members = [...all].filter((key) => kGroupOf(key) === group);
    members.sort((a, b) => order(a) - order(b));
    if (members.length === 0) continue;
    lines.push(`<div class="pad-group pad-${group}">` +
               members.map((key) => button(key, does.get(key))).join('') + '</div>');
  }
  if (any) {
    const listed = new Set([...keys, ...entryKeys].map((key) => key.toLowerCase()));
    const other = [...kAnyKeys].find((key) => !listed.has(key.toLowerCase()));
    if (other !== undefined) {
      lines.push(`<div class="pad-group pad-main"><button type="button" data-key="${other}" ` +
                 'data-any title="Any key, other than those the pad names">Any key</button></div>');
    }
  }
  if (keyboard) {
    lines.push('<div class="pad-group pad-main"><button type="button" data-action="keyboard" ' +
               'aria-pressed="false" title="The full keyboard, for typing">Keyboard ⌨</button></div>');
  }
  // The characters the entries take, for the full keyboard.
  const characters = escapeHtml([...entryKeys].join(''));
  return `<div class="pad-keys" data-entry-keys="${characters}">\n${lines.join('\n')}\n</div>\n`;
}

function main([output, ...tables]) {
  if (!output || tables.length === 0) {
    console.error('usage: node pad-keys.mjs OUTPUT TABLE...');
    process.exit(2);
  }
  mkdirSync(output, { recursive: true });
  for (const [program, entry] of readTables(tables)) {
    writeFileSync(path.join(output, `${program}.html`), padHtml(entry));
  }
  writeFileSync(path.join(output, 'default.html'),
                padHtml({ keys: new Set(kDefaultKeys), text: true }));
}

if (import.meta.url === `file://${process.argv[1]}`) main(process.argv.slice(2));
