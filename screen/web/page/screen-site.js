// What every page of the site shares. Opened from disk (file://), the page
// says so (the gallery then leaves out its download: the folder is it).
// Served, it names the app's manifest, and the site's service worker
// (sw.js) keeps the whole site, so that every program runs without the
// network once a page has been visited, and the browser may offer to
// install the collection as an app.
'use strict';

(function () {
  const fromDisk = location.protocol === 'file:';
  if (fromDisk) {
    document.documentElement.classList.add('from-disk');
  } else {
    // The app's manifest (which a page from disk may not fetch).
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
  }

  // Registers the service worker (again: the browser then looks for a new
  // build of the site).
  function keepForOffline() {
    if (fromDisk || !('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn(`The site is not kept for use without the network: ${error}`);
    });
  }

  // The ways on from a box over a program's screen: a button (`caption`,
  // doing `action`) and the gallery.
  function choices(caption, action) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = caption;
    button.addEventListener('click', action);
    const gallery = document.createElement('a');
    gallery.href = 'index.html';
    gallery.textContent = 'All programs (Esc)';
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    buttons.append(button, gallery);
    return buttons;
  }

  window.ScreenSite = { keepForOffline, choices };
  // The gallery at once; a program's page once its program runs, so that
  // the site's files do not share the line with the program's own.
  if (document.body && document.body.classList.contains('gallery')) {
    window.addEventListener('load', keepForOffline);
  }
})();
