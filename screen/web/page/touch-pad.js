// The on-screen pad of a program's page, for a phone or a tablet with no
// keyboard: the program's keys (made at build time from the table of the
// programs' keys, site/pad-keys.mjs), a full keyboard for free text, and the
// page's own actions (Pause, End, full screen, the gallery). A key of the pad
// goes to the page as a keydown on the window, as a physical key does, so
// the program cannot tell them apart; held, it repeats as a physical key
// does. The pad is shown where the main pointer is coarse, and a button in
// the footer shows or hides it anywhere; the choice is kept for the site.
//
// The pad also arranges the page: under the picture or beside it, whichever
// leaves the larger picture (ScreenPage.fit asks before it sizes the
// picture).
'use strict';

(function () {
  // A held key repeats as a keyboard's does: after a first delay, at a rate.
  // (The tests' taps on a busy machine may take longer than a finger from
  // down to up: they set a longer first delay, screenPadRepeatDelay.)
  const kRepeatDelay = window.screenPadRepeatDelay || 500;  // ms
  const kRepeatInterval = 33;  // ms, 30 a second
  // Where the choice of pad or no pad is kept (localStorage): shown, hidden.
  const kPadSetting = 'screen-programs.pad';
  // Beside the picture the pad takes one of these widths (px), at most
  // kWidestBeside of the page's: the narrowest that holds all its keys
  // without scrolling leaves the picture the most room.
  const kWidthsBeside = [200, 260, 320, 380, 440, 500];
  const kWidestBeside = 0.6;

  // The full keyboard: a row a line; Shift makes the next letter a capital.
  const kKeyboardRows = [
    ['Escape', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'Backspace'],
    ['Tab', 'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p'],
    ['a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'Enter'],
    ['Shift', 'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.'],
    ['-', '+', '*', '/', '=', '(', ')', "'", '"', '?', '!', ':', ';'],
    [' ', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight'],
  ];
  const kCaptions = {
    Escape: 'Esc', Backspace: '⌫', Tab: 'Tab', Enter: '⏎', Shift: '⇧', ' ': 'Space',
    ArrowLeft: '←', ArrowUp: '↑', ArrowDown: '↓', ArrowRight: '→',
  };
  const kSpoken = {
    ' ': 'Space', Enter: 'Enter', ArrowLeft: 'Left', ArrowUp: 'Up', ArrowDown: 'Down',
    ArrowRight: 'Right',
  };

  function keyEvent(type, key, init = {}) {
    return new KeyboardEvent(type, {
      key, bubbles: true, cancelable: true,
      shiftKey: key.length === 1 && key !== key.toLowerCase(), ...init,
    });
  }

  function readSetting() {
    try {
      return window.localStorage.getItem(kPadSetting);
    } catch (error) {
      return null;  // storage refused (a private window, say)
    }
  }

  function writeSetting(value) {
    try {
      window.localStorage.setItem(kPadSetting, value);
    } catch (error) {
      // Not kept: the pad goes back to its default on the next page.
    }
  }

  class ScreenPad {
    constructor(page) {
      this.page = page;
      this.element = document.getElementById('pad');
      this.keys = this.element.querySelector('.pad-keys');
      this.toggle = document.getElementById('pad-toggle');
      this.keyboard = null;  // the full keyboard, made when first opened
      this.shift = false;
      this.held = new Map();  // pointerId -> { button, key, timer }
      this.confirm = null;   // the question before End, while it is asked
      const setting = readSetting();
      this.shown = setting === null ? window.matchMedia('(pointer: coarse)').matches
                                    : setting === 'shown';

      this.element.addEventListener('pointerdown', (event) => this.pointerDown(event));
      for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
        this.element.addEventListener(type, (event) => this.pointerUp(event), true);
      }
      this.element.addEventListener('click', (event) => this.click(event));
      this.element.addEventListener('contextmenu', (event) => event.preventDefault());
      this.toggle.addEventListener('click', () => this.setShown(!this.shown, true));
      const fullScreen = this.element.querySelector('[data-action="fullscreen"]');
      // No full screen on some phones: no button for it there.
      if (!document.fullscreenEnabled) fullScreen.hidden = true;
      this.show();
      // The pad's own changes of size (the keyboard, the footer's note)
      // move the picture too.
      if (window.ResizeObserver) new ResizeObserver(() => this.page.fit()).observe(this.page.stage);
    }

    setShown(shown, remember) {
      this.shown = shown;
      if (remember) writeSetting(shown ? 'shown' : 'hidden');
      this.show();
      this.page.fit();
    }

    show() {
      this.element.hidden = !this.shown;
      this.toggle.setAttribute('aria-pressed', String(this.shown));
      document.body.classList.toggle('pad-shown', this.shown);
      if (!this.shown) {
        this.releaseAll();
        delete document.body.dataset.pad;
        this.element.style.width = '';
      }
    }

    // Under the picture or beside it: of the arrangements in which the pad
    // shows all its keys, the one that leaves the picture (width x height)
    // the most room.
    arrange(width, height) {
      if (!this.shown) return;
      const body = document.body;
      const stage = this.page.stage;
      const pad = this.element;
      const candidates = [{ arrangement: 'under', padWidth: '' }];
      for (const padWidth of kWidthsBeside) {
        if (padWidth <= window.innerWidth * kWidestBeside) {
          candidates.push({ arrangement: 'beside', padWidth: `${padWidth}px` });
        }
      }
      let best = null;
      for (const candidate of candidates) {
        body.dataset.pad = candidate.arrangement;
        pad.style.width = candidate.padWidth;
        const scale = Math.min(stage.clientWidth / width, stage.clientHeight / height);
        const whole = pad.scrollHeight <= pad.clientHeight + 1;
        if (best === null || (whole && !best.whole) ||
            (whole === best.whole && scale > best.scale)) {
          best = { ...candidate, scale, whole };
        }
      }
      body.dataset.pad = best.arrangement;
      pad.style.width = best.padWidth;
    }

    // ------------------------------------------------------------ keys ---

    send(key, repeat) {
      window.dispatchEvent(keyEvent('keydown', key, { repeat }));
    }

    pointerDown(event) {
      const button = event.target.closest('[data-key], [data-shift]');
      if (button === null || !this.element.contains(button)) return;
      // No focus, no text selection, no emulated mouse: the key is all.
      event.preventDefault();
      // A finger that slides off the key lets it go.
      if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
      if (button.dataset.shift !== undefined) {
        this.setShift(!this.shift);
        return;
      }
      this.release(event.pointerId);
      const key = button.dataset.key;
      this.send(key, false);
      button.classList.add('down');
      const hold = { button, key, timer: 0 };
      hold.timer = setTimeout(() => {
        hold.timer = setInterval(() => this.send(key, true), kRepeatInterval);
      }, kRepeatDelay);
      this.held.set(event.pointerId, hold);
      if (this.shift && key.length === 1) this.setShift(false);
    }

    pointerUp(event) {
      // pointerleave comes for each element the finger leaves: only the
      // held key's counts.
      const hold = this.held.get(event.pointerId);
      if (event.type === 'pointerleave' && (!hold || event.target !== hold.button)) return;
      this.release(event.pointerId);
      // A tap lets Web Audio start (its down does not, in every browser).
      if (event.type === 'pointerup') this.page.sound.start();
    }

    release(pointerId) {
      const hold = this.held.get(pointerId);
      if (!hold) return;
      this.held.delete(pointerId);
      clearTimeout(hold.timer);
      clearInterval(hold.timer);
      hold.button.classList.remove('down');
      window.dispatchEvent(keyEvent('keyup', hold.key));
    }

    releaseAll() {
      for (const pointerId of [...this.held.keys()]) this.release(pointerId);
    }

    setShift(on) {
      this.shift = on;
      if (this.keyboard === null) return;
      for (const button of this.keyboard.querySelectorAll('[data-letter]')) {
        const letter = button.dataset.letter;
        button.dataset.key = on ? letter.toUpperCase() : letter;
        button.textContent = button.dataset.key;
      }
      const shift = this.keyboard.querySelector('[data-shift]');
      shift.setAttribute('aria-pressed', String(on));
    }

    // ---------------------------------------------------------- actions ---

    click(event) {
      const target = event.target.closest('[data-key], [data-action]');
      if (target === null) return;
      if (target.dataset.key !== undefined) {
        // A tap or a click sent its key on the way down; a key or a screen
        // reader's activation of the button (no pointer) sends it here.
        if (event.detail === 0) this.send(target.dataset.key, false);
        return;
      }
      this.page.sound.start();
      switch (target.dataset.action) {
        case 'keyboard': this.toggleKeyboard(); break;
        case 'pause': window.dispatchEvent(keyEvent('keydown', 's', { ctrlKey: true })); break;
        case 'end': this.askEnd(); break;
        case 'fullscreen': this.page.toggleFullScreen(); break;
        default: break;  // the gallery is a link
      }
    }

    toggleKeyboard() {
      if (this.keyboard === null) this.keyboard = this.makeKeyboard();
      const open = this.keyboard.hidden;
      this.keyboard.hidden = !open;
      for (const group of this.keys.querySelectorAll('.pad-group')) {
        if (!group.querySelector('[data-action="keyboard"]')) group.hidden = open;
      }
      for (const button of this.element.querySelectorAll('[data-action="keyboard"]')) {
        button.setAttribute('aria-pressed', String(open));
      }
      document.body.classList.toggle('keyboard-open', open);
      this.page.fit();
    }

    makeKeyboard() {
      const keyboard = document.createElement('div');
      keyboard.className = 'pad-keyboard';
      keyboard.hidden = true;
      const rows = kKeyboardRows.map((row) => row.slice());
      // The characters the program's entries take, where the rows lack them.
      const present = new Set(rows.flat());
      for (const character of this.keys.dataset.entryKeys || '') {
        const lower = character.toLowerCase();
        if (!present.has(lower)) rows[4].push(character);
        present.add(lower);
      }
      for (const row of rows) {
        const line = document.createElement('div');
        line.className = 'pad-row';
        for (const key of row) {
          const button = document.createElement('button');
          button.type = 'button';
          if (key === 'Shift') {
            button.dataset.shift = '';
            button.setAttribute('aria-pressed', 'false');
            button.setAttribute('aria-label', 'Shift');
          } else {
            button.dataset.key = key;
            if (/^[a-z]$/.test(key)) button.dataset.letter = key;
            if (kSpoken[key]) button.setAttribute('aria-label', kSpoken[key]);
          }
          if (key === ' ') button.className = 'wide';
          button.textContent = kCaptions[key] || key;
          line.appendChild(button);
        }
        keyboard.appendChild(line);
      }
      this.keys.appendChild(keyboard);
      return keyboard;
    }

    // End asks first, so that a stray tap does not end the program.
    askEnd() {
      if (this.confirm !== null || this.page.ended) return;
      const box = document.createElement('div');
      box.className = 'box pad-confirm';
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-labelledby', 'pad-confirm-title');
      box.innerHTML = '<h2 id="pad-confirm-title">End the program?</h2>' +
                      '<div class="buttons"><button type="button" data-answer="end">End it</button>' +
                      '<button type="button" data-answer="on">Go on</button></div>';
      box.addEventListener('click', (event) => {
        const answer = event.target.closest('[data-answer]');
        if (answer === null) return;
        this.closeConfirm();
        if (answer.dataset.answer === 'end') {
          window.dispatchEvent(keyEvent('keydown', 'c', { ctrlKey: true }));
        }
      });
      this.page.stage.appendChild(box);
      this.confirm = box;
    }

    closeConfirm() {
      if (this.confirm === null) return;
      this.confirm.remove();
      this.confirm = null;
    }

    // The program's end: nothing held, no question left.
    ended() {
      this.releaseAll();
      this.closeConfirm();
    }
  }

  window.ScreenPad = {
    attach(page) {
      return document.getElementById('pad') ? new ScreenPad(page) : null;
    },
  };
})();
