// The page of one keyboard program: its screen on a canvas, its keys, its
// sound through Web Audio, its message boxes and its end. The program itself
// runs in the module (screen-programs.js, loaded by screen-loader.js) on this
// page's one thread; each of its waits comes here as sleep() and gives the
// browser its turn.
'use strict';

(function () {
  // Sound: samples at the programs' own rate, asked of the module in chunks
  // and scheduled back to back this far ahead of what plays.
  const kSampleRate = 44100;
  const kChunkFrames = 2048;
  const kScheduleAhead = 0.25;  // seconds
  const kStartLead = 0.01;      // seconds between a first chunk and its start
  const kPumpMilliseconds = 40;
  // A timer of the browser fires up to kTimerLateness late: a sleep that
  // must end on time, of kTurnsAfterTimerAbove or more, ends on the
  // channel's turns after a shorter timer. The turns keep the processor
  // busy, so the timer is shortened by what the latest kLatenessesKept
  // timers were late (the second most: the most may be a busy moment's
  // outlier), and kLatenessMargin more, within [kLeastTimerLateness,
  // kTimerLateness]: on a quiet machine a sleep takes a few turns, on a busy
  // one as many as a millisecond and a half takes.
  const kTimerLateness = 1.5;  // ms
  const kLeastTimerLateness = 0.3;  // ms
  const kLatenessMargin = 0.2;  // ms
  const kLatenessesKept = 16;
  const kTurnsAfterTimerAbove = 10;  // ms
  // A timer set while a timer's callback runs (the program resumed by its
  // sleep's timer sets its next) waits at least this long once such timers
  // nest deep enough (the HTML standard's clamp): a sleep at least this long
  // ends in its timer's own callback, a shorter one on a turn of the channel
  // after it, which no clamp holds.
  const kNestedTimerFloor = 4;  // ms
  // After this long without a sound Web Audio rests (suspended), so that a
  // silent page does not keep the browser's audio thread rendering silence;
  // the next sound wakes it.
  const kRestAfterSilence = 1;  // seconds
  // A scale this close to a whole number takes that number: the browser
  // stretches the canvas by the little that is left.
  const kWholeScaleSlack = 0.02;

  // The key codes of the runtime's key mapping (freeglut's).
  const kModifierShift = 1;
  const kModifierCtrl = 2;
  const kModifierAlt = 4;
  const kSpecialKeys = {
    F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12,
    ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103, PageUp: 104, PageDown: 105,
    Home: 106, End: 107, Insert: 108, Clear: 110,
  };
  const kCharacterKeys = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9, Delete: 127 };
  // Keys the browser keeps for itself as well (its full screen, its tools).
  const kSharedWithBrowser = new Set(['F11', 'F12']);

  // What screen_page_key asks of the page.
  const kWakeOnKey = 1;
  const kWake = 2;
  const kFullScreen = 3;
  // What screen_page_run returns for a name the module has no program of.
  const kNoSuchProgram = -1;

  const now = () => performance.now() / 1000;

  // ---------------------------------------------------------------- sound ---

  class PageSound {
    constructor(page) {
      this.page = page;
      this.context = null;
      this.output = null;
      this.starting = false;
      this.next = 0;       // where the next chunk starts, on the context's clock
      this.wallEnd = 0;    // when the queued sound ends, on the page's clock
      this.sources = new Set();
      this.timer = 0;
      this.closed = false;
      this.scheduledSeconds = 0;  // all sound handed to Web Audio so far
      this.resting = false;
      this.restTimer = 0;
    }

    // The context comes with the page; where the browser lets it run at
    // once, the first tunes are heard too. Otherwise it may start only after
    // a user gesture: the first key.
    open() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        this.context = new Context({ sampleRate: kSampleRate, latencyHint: 'interactive' });
      } catch (error) {
        this.context = new Context();
      }
      this.output = this.context.createGain();
      this.output.connect(this.context.destination);
      this.restAfter(0);
    }

    // A resume asked before the page had a user gesture waits for another
    // asked after it (a tap's down is not one, its up is): one is asked
    // again while the page has one (or where the browser does not say).
    start() {
      if (this.closed || this.context === null) return;
      if (this.context.state === 'running' || this.resting) return;
      const activation = navigator.userActivation;
      if (this.starting && activation && !activation.isActive) return;
      this.resume();
    }

    resume() {
      this.starting = true;
      this.context.resume().then(
        () => { this.starting = false; clearTimeout(this.timer); this.pump(); },
        () => { this.starting = false; });
    }

    running() { return this.context !== null && this.context.state === 'running'; }
    audible() { return !this.closed && (this.running() || this.starting || this.resting); }

    // Rests Web Audio once the `seconds` of sound still queued have played,
    // and a second of silence after them.
    restAfter(seconds) {
      this.restTimer = setTimeout(() => this.rest(), (seconds + kRestAfterSilence) * 1000);
    }

    // Suspends Web Audio once what was queued has played. Its clock may lag
    // behind the page's (a busy machine, an audio device slow to start): the
    // rest is then put off until that sound has played, and a second more.
    rest() {
      this.restTimer = 0;
      if (this.closed || !this.running()) return;
      const ahead = this.next - this.context.currentTime;
      if (ahead > 0) {
        this.restAfter(ahead);
        return;
      }
      this.resting = true;
      this.context.suspend();
    }

    // A sound of `seconds` was queued.
    queued(seconds) {
      this.wallEnd = Math.max(this.wallEnd, now()) + seconds;
      clearTimeout(this.restTimer);
      this.restTimer = 0;
      if (this.resting) {
        this.resting = false;
        this.resume();
      } else if (this.audible()) {
        this.pump();
      }
    }

    // Seconds of queued sound not yet heard, `unrendered` of them still in
    // the module. Until Web Audio runs, the page's clock keeps the time.
    left(unrendered) {
      if (!this.running()) return Math.max(0, this.wallEnd - now());
      const time = this.context.currentTime;
      let left = Math.max(0, this.next - time);
      if (unrendered > 0) left = Math.max(left, kStartLead) + unrendered;
      if (left === 0) return 0;
      return left + (this.context.outputLatency || this.context.baseLatency || 0);
    }

    // Schedules what the module has, up to kScheduleAhead ahead.
    pump() {
      this.timer = 0;
      if (!this.audible()) return;
      const context = this.context;
      const time = context.currentTime;
      if (this.next < time + kStartLead) this.next = time + kStartLead;
      let more = true;
      while (this.next - time < kScheduleAhead) {
        const samples = this.page.renderSound(kChunkFrames);
        if (samples.length === 0) {
          more = false;
          break;
        }
        const buffer = context.createBuffer(1, samples.length, kSampleRate);
        buffer.copyToChannel(samples, 0);
        if (window.screenPageSoundWatcher) window.screenPageSoundWatcher(samples);
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(this.output);
        source.onended = () => this.sources.delete(source);
        source.start(this.next);
        this.sources.add(source);
        this.next += samples.length / kSampleRate;
        this.scheduledSeconds += samples.length / kSampleRate;
      }
      if (more) {
        this.timer = setTimeout(() => this.pump(), kPumpMilliseconds);
      } else if (this.restTimer === 0) {
        this.restAfter(this.next - time);
      }
    }

    // The program's end: what still plays fades out instead of being cut.
    close() {
      this.closed = true;
      clearTimeout(this.timer);
      if (!this.context) return;
      const time = this.context.currentTime;
      this.output.gain.setValueAtTime(1, time);
      this.output.gain.linearRampToValueAtTime(0, time + 0.01);
      for (const source of this.sources) source.stop(time + 0.02);
    }
  }

  // ----------------------------------------------------------------- page ---

  class ScreenPage {
    constructor(name) {
      this.name = name;
      this.canvas = document.getElementById('screen');
      this.stage = document.getElementById('stage');
      // Desynchronized: the canvas's frames go to the browser's compositor
      // on their own, without a frame of the whole page each time (which
      // costs the browser several times as much).
      this.context2d = this.canvas.getContext('2d', { alpha: false, desynchronized: true });
      // The screen's size, and the whole multiple of its pixels it is
      // scaled up by (see magnify).
      this.screenWidth = this.canvas.width;
      this.screenHeight = this.canvas.height;
      this.magnification = 1;
      this.exact = true;  // the canvas is the screen scaled up so
      // The screen at its own size, and scaled up (when the canvas is not).
      this.source = document.createElement('canvas');
      this.sourceContext = this.source.getContext('2d', { alpha: false });
      this.magnified = null;
      this.magnifiedContext = null;
      this.image = null;     // the newest frame
      this.dirty = null;     // where it differs from what the canvas shows
      this.drawing = false;  // a draw is queued
      this.frames = 0;       // frames presented
      this.exitCode = null;  // once the program has ended
      this.module = null;
      this.keysWaiting = [];  // keys typed while the module loads
      this.sound = new PageSound(this);
      this.sound.open();
      this.sleeper = null;
      this.sleeps = 0;       // sleeps begun, to tell their turns apart
      this.latenesses = [];  // how late the latest timers fired, ms
      this.timerLateness = kTimerLateness;
      this.box = null;       // the message box shown, if any
      this.ended = false;
      this.soundBuffer = 0;  // kChunkFrames floats in the module's memory
      // Turns, and timers shorter than the floor for nested timers, come
      // back through a message, which no floor holds (kNestedTimerFloor).
      this.channel = new MessageChannel();
      this.channel.port1.onmessage = (event) => this.turn(event.data);
      this.note = document.getElementById('page-note');
      this.pausedNote = null;     // what the note says while paused
      this.fullScreenNote = null;  // how to leave full screen, till a key
      // The on-screen pad (touch-pad.js), where the page has one.
      this.pad = window.ScreenPad ? window.ScreenPad.attach(this) : null;
      this.clear(this.canvas.width, this.canvas.height);
      this.fit();
      window.addEventListener('resize', () => this.fit());
      document.addEventListener('fullscreenchange', () => {
        this.lockEscape();
        this.fit();
      });
      document.addEventListener('visibilitychange', () => {
        this.tellVisibility();
        this.requestDraw();
      });
      window.addEventListener('keydown', (event) => this.keyDown(event));
    }

    async run() {
      this.module = await ScreenLoader.load(this.stage, this.name, {
        page: this,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
      });
      this.soundBuffer = this.module._malloc(kChunkFrames * 4);
      const running = this.module.ccall('screen_page_run', 'number', ['string'], [this.name],
                                        { async: true });
      // The program has begun (up to its first wait): the keys typed while
      // it loaded are its first.
      for (const key of this.keysWaiting.splice(0)) this.passKey(key);
      this.tellVisibility();
      ScreenSite.keepForOffline();
      const code = await running;
      if (code === kNoSuchProgram) {
        this.showEnd(`This page is for a program named ${this.name}, which is not in this ` +
                     'collection.', code);
      } else {
        this.showEnd(null, code);
      }
    }

    // ------------------------------------------------- calls of the module

    // A sleep ends on the browser's timer, a millisecond or so late, and
    // nothing turns meanwhile: what the rests of the program's pace
    // oversleep, its delays and looks after them make good, and a wait for
    // the clock's next tick reads the same tick a millisecond later. One
    // `onTime` (a long delay of the program's, a hold until a sound has
    // played) of kTurnsAfterTimerAbove or more asks the timer for a little
    // less (timerLateness) and ends on the channel's turns. A timer of
    // kNestedTimerFloor or more wakes the program itself; a shorter one, and
    // a sleep of no time, end on a turn of the channel. Each turn and timer
    // names its sleep: one still under way for a sleep that a key ended
    // does not touch the next.
    sleep(milliseconds, wakeOnKey, onTime = false) {
      return new Promise((resolve) => {
        const sleeper = { resolve, wakeOnKey, timer: 0, due: 0, id: ++this.sleeps };
        this.sleeper = sleeper;
        if (milliseconds === Infinity) return;
        const turn = () => this.channel.port2.postMessage(sleeper.id);
        if (onTime && milliseconds >= kTurnsAfterTimerAbove) {
          const start = performance.now();
          sleeper.due = start + milliseconds;
          const timer = Math.floor(milliseconds - this.timerLateness);
          sleeper.timer = setTimeout(() => {
            this.timerFired(performance.now() - start - timer);
            turn();
          }, timer);
        } else if (milliseconds >= kNestedTimerFloor) {
          sleeper.timer = setTimeout(() => this.wake(sleeper), Math.ceil(milliseconds));
        } else if (milliseconds >= 1) {
          sleeper.timer = setTimeout(turn, Math.ceil(milliseconds));
        } else {
          turn();
        }
      });
    }

    timerFired(lateness) {
      this.latenesses.push(lateness);
      if (this.latenesses.length > kLatenessesKept) this.latenesses.shift();
      const latest = this.latenesses.toSorted((a, b) => b - a)[1] ?? this.latenesses[0];
      const early = latest + kLatenessMargin;
      this.timerLateness = Math.min(kTimerLateness, Math.max(kLeastTimerLateness, early));
    }

    turn(id) {
      const sleeper = this.sleeper;
      if (sleeper === null || sleeper.id !== id) return;
      if (performance.now() < sleeper.due) this.channel.port2.postMessage(id);
      else this.wake();
    }

    // Ends the sleep under way (`only`: if it is that one).
    wake(only = null) {
      const sleeper = this.sleeper;
      if (sleeper === null || (only !== null && sleeper !== only)) return;
      this.sleeper = null;
      clearTimeout(sleeper.timer);
      sleeper.resolve();
    }

    screenSize(width, height) {
      this.clear(width, height);
      this.fit();
    }

    // A frame of the program's: `rgba` the whole screen, `changed` the
    // rectangle in which it differs from the frame before (the whole screen
    // when not given). The frame is kept and drawn when the module gives
    // the thread back (the program presents at most a frame rate's frames),
    // only what changed uploaded and scaled. While the page is hidden
    // nothing is drawn: the newest frame shows when it is visible again.
    present(rgba, width, height, changed = null) {
      let { left, top, right, bottom } = changed ?? { left: 0, top: 0, right: width, bottom: height };
      if (this.image === null || this.image.width !== width || this.image.height !== height) {
        this.image = new ImageData(width, height);
        ({ left, top, right, bottom } = { left: 0, top: 0, right: width, bottom: height });
      }
      if (left < right && top < bottom) {
        const data = this.image.data;
        const rowBytes = width * 4;
        if (left === 0 && right === width) {
          data.set(rgba.subarray(top * rowBytes, bottom * rowBytes), top * rowBytes);
        } else {
          for (let y = top; y < bottom; ++y) {
            const at = y * rowBytes;
            data.set(rgba.subarray(at + left * 4, at + right * 4), at + left * 4);
          }
        }
        this.addDirty(left, top, right, bottom);
        this.requestDraw();
      }
      this.frames += 1;
      // Tests and benchmarks follow the frames through this hook: every
      // frame presented, drawn or not.
      if (window.screenPageWatcher) window.screenPageWatcher(rgba, width, height);
    }

    // The program is paused (Ctrl+S) until the next key, or goes on.
    paused(on) {
      const touch = this.pad !== null && this.pad.shown;
      this.pausedNote = on ? (touch ? 'Paused: tap any key to go on.'
                                    : 'Paused: press any key to go on.') : null;
      document.body.classList.toggle('paused', on);
      this.showNote();
    }

    addDirty(left, top, right, bottom) {
      const d = this.dirty;
      this.dirty = d === null ? { left, top, right, bottom } : {
        left: Math.min(d.left, left), top: Math.min(d.top, top),
        right: Math.max(d.right, right), bottom: Math.max(d.bottom, bottom),
      };
    }

    // The draw comes once the module has given the thread back (a
    // microtask), so that the program's time is not spent on it and the
    // frames presented meanwhile are drawn as one.
    requestDraw() {
      if (this.dirty === null || this.drawing || document.hidden) return;
      this.drawing = true;
      queueMicrotask(() => this.draw());
    }

    // The program gathers its rests into longer ones while nobody sees it.
    tellVisibility() {
      if (this.module !== null) this.module._screen_page_visible(document.hidden ? 0 : 1);
    }

    // The newest frame's changes onto the canvas: scaled up by a whole
    // number with nearest pixels and, unless that is the canvas's size,
    // down to it smoothly.
    draw() {
      this.drawing = false;
      const d = this.dirty;
      if (d === null || this.image === null) return;
      if (document.hidden) return;  // drawn once visible (visibilitychange)
      this.dirty = null;
      const width = d.right - d.left;
      const height = d.bottom - d.top;
      const k = this.magnification;
      if (this.exact && k === 1) {
        this.context2d.putImageData(this.image, 0, 0, d.left, d.top, width, height);
        return;
      }
      this.sourceContext.putImageData(this.image, 0, 0, d.left, d.top, width, height);
      if (this.exact) {
        this.context2d.drawImage(this.source, d.left, d.top, width, height,
                                 d.left * k, d.top * k, width * k, height * k);
        return;
      }
      let from = this.source;
      if (k > 1) {
        this.magnifiedContext.drawImage(this.source, d.left, d.top, width, height,
                                        d.left * k, d.top * k, width * k, height * k);
        from = this.magnified;
      }
      // The canvas's whole pixels over the changed ones and one around them
      // (the smoothing reaches that far), each drawn afresh.
      const fx = this.canvas.width / this.screenWidth;
      const fy = this.canvas.height / this.screenHeight;
      const x0 = Math.max(0, Math.floor((d.left - 1) * fx));
      const y0 = Math.max(0, Math.floor((d.top - 1) * fy));
      const x1 = Math.min(this.canvas.width, Math.ceil((d.right + 1) * fx));
      const y1 = Math.min(this.canvas.height, Math.ceil((d.bottom + 1) * fy));
      this.context2d.drawImage(from, (x0 / fx) * k, (y0 / fy) * k, ((x1 - x0) / fx) * k,
                               ((y1 - y0) / fy) * k, x0, y0, x1 - x0, y1 - y0);
    }

    ask(title, text, onlyOk) {
      return new Promise((resolve) => this.showBox(title, text, onlyOk, resolve));
    }

    renderSound(frames) {
      if (this.module === null) return new Float32Array(0);
      const count = this.module._screen_page_render_sound(this.soundBuffer, frames);
      const first = this.soundBuffer >> 2;
      return this.module.HEAPF32.subarray(first, first + count);
    }

    // ---------------------------------------------------------- the screen

    clear(width, height) {
      this.screenWidth = width;
      this.screenHeight = height;
      this.source.width = width;
      this.source.height = height;
      this.image = null;
      this.dirty = null;
      this.magnification = 0;  // the canvas is sized afresh (magnify)
    }

    // The screen as large as the page allows beside the pad, its
    // proportions kept; the pixels stay even (magnify).
    fit() {
      if (this.pad) this.pad.arrange(this.screenWidth, this.screenHeight);
      const scale = Math.min(this.stage.clientWidth / this.screenWidth,
                             this.stage.clientHeight / this.screenHeight);
      if (!(scale > 0)) {
        if (this.magnification === 0) this.magnify(1, this.screenWidth, this.screenHeight);
        return;
      }
      const width = Math.floor(this.screenWidth * scale);
      const height = Math.floor(this.screenHeight * scale);
      this.canvas.style.width = width + 'px';
      this.canvas.style.height = height + 'px';
      const ratio = window.devicePixelRatio || 1;
      this.magnify(scale * ratio, Math.round(width * ratio), Math.round(height * ratio));
    }

    // The screen's pixels come out evenly at any size, `scale` in device
    // pixels: the screen is scaled up by the nearest whole number at or
    // above it with nearest pixels, each pixel a square of the same size,
    // and that is scaled down smoothly to the canvas, which has the device
    // pixels of its box (`width` x `height`), so that the browser shows it
    // as it is. Near a whole number the canvas is the screen scaled up so,
    // and the browser stretches it the little that is left. Scaled by the
    // fraction straight with nearest pixels, some pixels would come out a
    // device pixel wider than others and text strokes uneven.
    magnify(scale, width, height) {
      const whole = Math.round(scale);
      const exact = whole >= 1 && Math.abs(scale - whole) <= kWholeScaleSlack;
      const k = exact ? whole : Math.max(1, Math.ceil(scale));
      const [canvasWidth, canvasHeight] = exact ? [this.screenWidth * k, this.screenHeight * k]
                                                : [width, height];
      if (k === this.magnification && exact === this.exact && canvasWidth === this.canvas.width &&
          canvasHeight === this.canvas.height) return;
      this.magnification = k;
      this.exact = exact;
      this.canvas.width = canvasWidth;
      this.canvas.height = canvasHeight;
      this.context2d.imageSmoothingEnabled = !exact;
      this.context2d.fillStyle = '#000';
      this.context2d.fillRect(0, 0, canvasWidth, canvasHeight);
      if (!exact && k > 1) {
        if (this.magnified === null) {
          this.magnified = document.createElement('canvas');
          this.magnifiedContext = this.magnified.getContext('2d', { alpha: false });
        }
        this.magnified.width = this.screenWidth * k;
        this.magnified.height = this.screenHeight * k;
        this.magnifiedContext.imageSmoothingEnabled = false;
      }
      if (this.image !== null) {
        this.addDirty(0, 0, this.screenWidth, this.screenHeight);
        this.requestDraw();
      }
    }

    // The page in full screen: the picture, the pad if shown, and a note
    // while there is one (the footer's own lines are hidden there).
    toggleFullScreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else if (document.body.requestFullscreen) {
        document.body.requestFullscreen().catch(() => {});
      }
    }

    // In full screen Escape is the program's where the browser lets the page
    // have it (keyboard lock): held, it leaves full screen. The note says how
    // to leave, until the next key.
    lockEscape() {
      const keyboard = navigator.keyboard;
      if (!document.fullscreenElement) {
        if (keyboard && keyboard.unlock) keyboard.unlock();
        this.fullScreenNote = null;
        this.showNote();
        return;
      }
      const leave = this.pad !== null && this.pad.shown ? 'the Full screen key leaves it' : null;
      const noted = (text) => {
        if (!document.fullscreenElement) return;
        this.fullScreenNote = 'Full screen: ' + (leave || text) + '.';
        this.showNote();
      };
      if (keyboard && keyboard.lock) {
        keyboard.lock(['Escape']).then(() => noted('hold Esc to leave it, or press Alt+Enter'),
                                       () => noted('Esc or Alt+Enter leaves it'));
      } else {
        noted('Esc or Alt+Enter leaves it');
      }
    }

    showNote() {
      if (this.note === null) return;
      const text = this.pausedNote || this.fullScreenNote;
      this.note.hidden = text === null;
      this.note.textContent = text || '';
      document.body.classList.toggle('noted', text !== null);
    }

    // ------------------------------------------------------------- the keys

    keyDown(event) {
      if (event.metaKey || event.isComposing) return;
      if (this.fullScreenNote !== null && !event.repeat) {
        this.fullScreenNote = null;
        this.showNote();
      }
      // Alt+Left, the browser's Back, leads to the gallery.
      if (event.key === 'ArrowLeft' && event.altKey && !event.ctrlKey && !event.shiftKey) {
        event.preventDefault();
        location.href = 'index.html';
        return;
      }
      if (this.ended) {
        this.endKey(event);
        return;
      }
      if (this.box !== null) {
        this.boxKey(event);
        return;
      }
      const key = this.keyCode(event);
      if (key === null) return;
      if (!kSharedWithBrowser.has(event.key)) event.preventDefault();
      this.sound.start();
      if (this.module === null) {
        this.keysWaiting.push(key);
        return;
      }
      this.passKey(key);
    }

    // Hands a key to the program, and does what it asks of the page.
    passKey(key) {
      const action = this.module._screen_page_key(key.code, key.modifiers, key.special ? 1 : 0);
      if (action === kFullScreen) {
        this.toggleFullScreen();
      } else if (action === kWake || (action === kWakeOnKey && this.sleeper && this.sleeper.wakeOnKey)) {
        this.wake();
      }
    }

    // The key as freeglut gives it in the window: a Latin-1 character (a
    // control character with Ctrl and a letter) with the modifier bits, or a
    // special key's code; null for a key the programs cannot see.
    keyCode(event) {
      const modifiers = (event.shiftKey ? kModifierShift : 0) |
                        (event.ctrlKey ? kModifierCtrl : 0) | (event.altKey ? kModifierAlt : 0);
      if (event.key in kSpecialKeys) return { code: kSpecialKeys[event.key], modifiers, special: true };
      if (event.key in kCharacterKeys) {
        return { code: kCharacterKeys[event.key], modifiers, special: false };
      }
      if ([...event.key].length !== 1) return null;  // a named key the programs cannot see
      let code = event.key.codePointAt(0);
      const altGraph = event.getModifierState && event.getModifierState('AltGraph');
      if (event.ctrlKey && !altGraph) {
        // Ctrl with a letter (or @ [ \ ] ^ _ and a blank) is a control character.
        const upper = event.key.toUpperCase().codePointAt(0);
        if (upper >= 0x40 && upper <= 0x5F) code = upper - 0x40;
        else if (code === 0x20) code = 0;
      }
      if (code > 0xFF) return null;
      return { code, modifiers, special: false };
    }

    // ----------------------------------------------------------- the boxes

    showBox(title, text, onlyOk, resolve) {
      const box = document.createElement('div');
      box.className = 'box';
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-modal', 'true');
      box.setAttribute('aria-labelledby', 'box-title');
      const heading = document.createElement('h2');
      heading.id = 'box-title';
      heading.textContent = title;
      box.appendChild(heading);
      for (const line of text.split('\n')) {
        const paragraph = document.createElement('p');
        paragraph.textContent = line;
        box.appendChild(paragraph);
      }
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      const answers = onlyOk ? [['OK', 1]] : [['Yes', 1], ['No', 0]];
      for (const [caption, answer] of answers) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = caption;
        button.addEventListener('click', () => this.answerBox(answer));
        buttons.appendChild(button);
      }
      box.appendChild(buttons);
      this.stage.appendChild(box);
      this.box = { element: box, resolve, onlyOk };
      buttons.firstChild.focus();
    }

    // Y or Enter for Yes, N or Escape for No; Enter or Escape for OK.
    boxKey(event) {
      if (event.repeat) return;
      const key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
      let answer = null;
      if (this.box.onlyOk) {
        if (key === 'Enter' || key === 'Escape') answer = 1;
      } else if (key === 'Y' || key === 'Enter') {
        answer = 1;
      } else if (key === 'N' || key === 'Escape') {
        answer = 0;
      }
      event.preventDefault();
      if (answer !== null) this.answerBox(answer);
    }

    answerBox(answer) {
      const box = this.box;
      if (box === null) return;
      this.box = null;
      box.element.remove();
      box.resolve(answer);
    }

    // -------------------------------------------------------------- the end

    // A page cannot close itself: it offers a new start and the gallery.
    showEnd(problem, code) {
      this.ended = true;
      this.exitCode = code;
      this.sound.close();
      const end = document.createElement('div');
      end.className = 'end';
      end.setAttribute('role', 'dialog');
      end.setAttribute('aria-labelledby', 'end-title');
      const heading = document.createElement('h2');
      heading.id = 'end-title';
      heading.textContent = problem === null ? 'The program has ended.' : problem;
      end.appendChild(heading);
      const choices = ScreenSite.choices('Start again (Enter)', () => location.reload());
      end.appendChild(choices);
      this.stage.appendChild(end);
      document.body.classList.add('ended');
      if (this.pad) this.pad.ended();
      choices.firstChild.focus({ preventScroll: true });
    }

    endKey(event) {
      // The key that ended the program, held down, does not count: only a
      // key pressed afresh.
      if (event.repeat) return;
      if (event.key === 'Enter') {
        event.preventDefault();
        // Enter on a focused choice takes that choice; elsewhere it starts
        // again.
        const focused = document.activeElement;
        if (focused && focused !== document.body && focused.closest('.end')) focused.click();
        else location.reload();
      } else if (event.key === 'Escape') {
        event.preventDefault();
        location.href = 'index.html';
      }
    }
  }

  window.ScreenPage = {
    start(name) {
      const page = new ScreenPage(name);
      window.screenPage = page;  // for the tests and the curious
      page.run();
      return page;
    },
  };
})();
