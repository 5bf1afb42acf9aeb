// Loads the module of the programs (screen-programs.js and its WebAssembly)
// for a program's page: with its progress on the page while it comes, and,
// when it does not, a message in the user's words on what failed and an
// offer to try again, until it does.
//
// Served, the two files are fetched side by side as soon as this script
// runs (it is in the page's head), and the WebAssembly compiles as it
// arrives. From disk (file://) a page may load scripts but not fetch files:
// the WebAssembly then comes as a script too, in base64
// (screen-programs-wasm.js, made by the site's build).
'use strict';

(function () {
  const kModuleScript = 'screen-programs.js';
  const kModuleWasm = 'screen-programs.wasm';
  const kWasmScript = 'screen-programs-wasm.js';
  // The files' sizes, written in by the site's build: a server that
  // compresses them does not say how large they are.
  const kModuleBytes = {};
  // A download from which nothing arrives for this long is given up
  // (window.screenLoaderStallSeconds, when set, in its place).
  const kStallSeconds = 20;
  // The progress shows only on a load that takes longer than this, so that
  // a quick one does not flash it.
  const kShowProgressAfter = 250;  // ms

  const fromDisk = location.protocol === 'file:';

  // What went wrong with a load, for the user.
  class LoadProblem extends Error {
    constructor(kind, file, detail = '') {
      super(`${kind}: ${file} ${detail}`.trim());
      this.kind = kind;
      this.file = file;
    }
  }

  function userMessage(problem) {
    const file = problem.file;
    switch (problem.kind) {
      case 'missing':
        return fromDisk
          ? `This folder is incomplete: the file ${file} is missing beside this page. ` +
            'Unpack the whole download again, keeping all its files together.'
          : `A file of the program, ${file}, is missing on this web site. ` +
            'Try again later, or tell whoever looks after the site.';
      case 'interrupted':
        return 'The download of the program was interrupted. ' +
               'Check the connection to the internet and try again.';
      case 'stalled':
        return 'The download of the program stopped: nothing more arrived for ' +
               `${stallSeconds()} seconds. Check the connection to the internet and try again.`;
      case 'damaged':
        return fromDisk
          ? `The file ${file} in this folder is damaged or incomplete. ` +
            'Unpack the whole download again.'
          : 'The program arrived incomplete (the download was cut off). Try again.';
      default:
        return 'This browser could not start the program. A recent Chrome, Edge, Firefox or ' +
               `Safari runs it. (${problem.message})`;
    }
  }

  const stallSeconds = () => window.screenLoaderStallSeconds || kStallSeconds;

  // ------------------------------------------------------------ progress ---

  // The bytes come in through `arrived`, shown by the view once there is one
  // (watch); a stretch of `stallSeconds` with none aborts the downloads.
  class Progress {
    constructor() {
      this.view = null;
      this.received = 0;
      this.abort = new AbortController();
      this.stalled = false;
      this.timer = 0;
      this.arrived(0);
    }

    arrived(bytes) {
      this.received += bytes;
      clearTimeout(this.timer);
      this.timer = setTimeout(() => {
        this.stalled = true;
        this.abort.abort();
      }, stallSeconds() * 1000);
      if (this.view !== null) this.view.progress(this.received, totalBytes());
    }

    watch(view) {
      this.view = view;
      view.progress(this.received, totalBytes());
    }

    // Ends the watch, and whatever download is still under way.
    stop() {
      clearTimeout(this.timer);
      this.abort.abort();
    }
  }

  function totalBytes() {
    const script = kModuleBytes[kModuleScript];
    const wasm = kModuleBytes[kModuleWasm];
    return script > 0 && wasm > 0 ? script + wasm : null;
  }

  // Reads a response's body to its end, counting its bytes; returns the
  // bytes if `keep`.
  async function readBody(body, file, progress, keep) {
    const reader = body.getReader();
    const parts = [];
    let length = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        length += value.length;
        if (keep) parts.push(value);
        progress.arrived(value.length);
      }
    } catch (error) {
      throw new LoadProblem(progress.stalled ? 'stalled' : 'interrupted', file, String(error));
    }
    const expected = kModuleBytes[file];
    if (expected > 0 && length !== expected) {
      throw new LoadProblem('damaged', file, `${length} bytes`);
    }
    if (!keep) return null;
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  async function fetchFile(file, progress) {
    let response;
    try {
      response = await fetch(file, { signal: progress.abort.signal });
    } catch (error) {
      throw new LoadProblem(progress.stalled ? 'stalled' : 'interrupted', file, String(error));
    }
    if (!response.ok) throw new LoadProblem('missing', file, String(response.status));
    return response;
  }

  // ---------------------------------------------------------- the files ---

  async function fetchText(file, progress) {
    const response = await fetchFile(file, progress);
    return new TextDecoder().decode(await readBody(response.body, file, progress, true));
  }

  // The module's factory (createScreenModule), from its script's text: made
  // in a function of its own, so that a file cut short is a syntax error
  // caught here rather than one of the page's.
  function makeFactory(text) {
    try {
      return new Function(`${text}\n;return createScreenModule;`)();
    } catch (error) {
      throw new LoadProblem('damaged', kModuleScript, String(error));
    }
  }

  // The WebAssembly: { arrived (a promise of its last byte), compiled (of
  // its WebAssembly.Module) }. Sent as WebAssembly, it compiles as it
  // arrives, its bytes counted on a copy; a server that names it otherwise
  // has it compiled once it is all there.
  async function fetchWasm(progress) {
    const response = await fetchFile(kModuleWasm, progress);
    const type = response.headers.get('Content-Type') || '';
    if (type.startsWith('application/wasm') && WebAssembly.compileStreaming) {
      const arrived = readBody(response.clone().body, kModuleWasm, progress, false);
      return settled({ arrived, compiled: WebAssembly.compileStreaming(response) });
    }
    const bytes = readBody(response.body, kModuleWasm, progress, true);
    return settled({ arrived: bytes, compiled: bytes.then((wasm) => WebAssembly.compile(wasm)) });
  }

  // The WebAssembly's promises, each with a failure seen to: a try that
  // fails elsewhere first does not wait for them.
  function settled(wasm) {
    wasm.arrived.catch(() => {});
    wasm.compiled.catch(() => {});
    return wasm;
  }

  function loadScript(file) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = file;
      script.onload = resolve;
      script.onerror = () => reject(new LoadProblem('missing', file));
      document.head.appendChild(script);
    });
  }

  // From disk: both files as scripts.
  async function loadFromDisk() {
    await loadScript(kModuleScript);
    if (typeof window.createScreenModule !== 'function') {
      throw new LoadProblem('damaged', kModuleScript);
    }
    await loadScript(kWasmScript);
    const base64 = window.screenProgramsWasm;
    if (typeof base64 !== 'string') throw new LoadProblem('damaged', kWasmScript);
    delete window.screenProgramsWasm;
    let bytes;
    try {
      const text = atob(base64);
      bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    } catch (error) {
      throw new LoadProblem('damaged', kWasmScript, String(error));
    }
    const wasm = settled({ arrived: Promise.resolve(), compiled: WebAssembly.compile(bytes) });
    return { factory: window.createScreenModule, wasm };
  }

  // A download of both files: { progress, files (a promise of { factory,
  // wasm }) }. The script is made into the factory once the WebAssembly
  // compiles, which it then does beside it.
  function download() {
    const progress = new Progress();
    const files = Promise.all([fetchWasm(progress), fetchText(kModuleScript, progress)])
      .then(([wasm, text]) => ({ factory: makeFactory(text), wasm }));
    files.catch(() => {});
    return { progress, files };
  }

  // Served, the first download starts at once, while the page is still
  // being read.
  let early = fromDisk ? null : download();

  // The module made by `factory` with `settings`, on `wasm`.
  function instantiate(factory, wasm, settings) {
    return new Promise((resolve, reject) => {
      const made = factory(Object.assign({}, settings, {
        instantiateWasm(imports, receive) {
          Promise.all([wasm.compiled, wasm.arrived])
            .then(([module]) => WebAssembly.instantiate(module, imports)
                    .then((instance) => receive(instance, module)),
                  // What the count found (a cut, a stall) is the better
                  // account of a failed compile.
                  (error) => wasm.arrived.then(() => {
                    throw new LoadProblem('damaged', kModuleWasm, String(error));
                  }))
            .catch(reject);
          return {};
        },
      }));
      made.then(resolve, (error) => reject(new LoadProblem('browser', kModuleWasm, String(error))));
    });
  }

  // One try: the module made with `settings`, or a LoadProblem.
  async function attempt(view, settings) {
    if (fromDisk) {
      const { factory, wasm } = await loadFromDisk();
      return instantiate(factory, wasm, settings);
    }
    const { progress, files } = early ?? download();
    early = null;
    progress.watch(view);
    try {
      const { factory, wasm } = await files;
      return await instantiate(factory, wasm, settings);
    } finally {
      progress.stop();
    }
  }

  // ---------------------------------------------------------- the view ---

  // The progress and the problems, in a box over the (black) screen.
  class LoadView {
    constructor(stage, name) {
      this.stage = stage;
      this.name = name;
      this.element = null;
      this.bar = null;
      this.detail = null;
      this.received = 0;
      this.total = null;
      this.showAt = performance.now() + kShowProgressAfter;
      this.showTimer = setTimeout(() => this.progress(this.received, this.total),
                                  kShowProgressAfter);
    }

    box(className, role) {
      this.remove();
      const element = document.createElement('div');
      element.className = `loading ${className}`;
      element.setAttribute('role', role);
      this.stage.appendChild(element);
      this.element = element;
      return element;
    }

    progress(received, total) {
      this.received = received;
      this.total = total;
      if (performance.now() < this.showAt) return;
      if (this.bar === null) {
        const element = this.box('progress', 'status');
        const heading = document.createElement('h2');
        heading.textContent = `Loading ${this.name}…`;
        this.bar = document.createElement('progress');
        this.detail = document.createElement('p');
        element.append(heading, this.bar, this.detail);
      }
      const kilobytes = (bytes) => Math.round(bytes / 1024).toLocaleString('en');
      if (total !== null) {
        this.bar.max = total;
        this.bar.value = Math.min(received, total);
        this.detail.textContent = `${kilobytes(received)} of ${kilobytes(total)} KB`;
      } else {
        this.bar.removeAttribute('value');
        this.detail.textContent = received > 0 ? `${kilobytes(received)} KB` : '';
      }
    }

    // Shows the problem; resolves when the user asks to try again.
    problem(problem) {
      clearTimeout(this.showTimer);
      const element = this.box('failed', 'alertdialog');
      element.setAttribute('aria-labelledby', 'loading-title');
      const heading = document.createElement('h2');
      heading.id = 'loading-title';
      heading.textContent = `${this.name} could not be loaded`;
      const text = document.createElement('p');
      text.textContent = userMessage(problem);
      return new Promise((resolve) => {
        // Enter and Esc are the box's, not keys for the program to come.
        const onKey = (event) => {
          if (event.key !== 'Enter' && event.key !== 'Escape') return;
          event.preventDefault();
          event.stopImmediatePropagation();
          if (event.repeat) return;
          if (event.key === 'Escape') location.href = 'index.html';
          else retry();
        };
        const retry = () => {
          window.removeEventListener('keydown', onKey, true);
          this.remove();
          this.received = 0;
          this.showAt = performance.now();
          resolve();
        };
        window.addEventListener('keydown', onKey, true);
        const choices = ScreenSite.choices('Try again (Enter)', retry);
        element.append(heading, text, choices);
        choices.firstChild.focus();
      });
    }

    remove() {
      if (this.element !== null) this.element.remove();
      this.element = null;
      this.bar = null;
    }

    close() {
      clearTimeout(this.showTimer);
      this.remove();
    }
  }

  // The module, made with `settings` (emscripten's Module settings), for
  // the program `name` whose page's screen is in `stage`. Tries again for
  // as long as the user asks.
  async function load(stage, name, settings) {
    const view = new LoadView(stage, name);
    for (;;) {
      try {
        const module = await attempt(view, settings);
        view.close();
        return module;
      } catch (error) {
        const problem = error instanceof LoadProblem
          ? error : new LoadProblem('browser', kModuleWasm, String(error));
        console.warn(`The module did not load: ${problem.message}`);
        await view.problem(problem);
      }
    }
  }

  window.ScreenLoader = { load };
})();
