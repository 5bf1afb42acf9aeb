// The site's download, unpacked into a folder and opened from disk
// (file://) in Chromium, as a teacher without a web server opens it: the
// gallery with its pictures, and programs that show the replayer's
// screens, take keys and sound.
import { launchBrowser, plays, shows, testFromDisk, type } from './harness.mjs';

testFromDisk(launchBrowser, [
  {
    program: 'osrinda',
    steps: [shows(), plays('l21o3c<b>cdl12c', 0.5), type('T'), shows(), plays('l12o4d', 0.1)],
  },
  { program: 'heltrav', steps: [shows(), type('a'), shows(), type('b'), shows()] },
  { program: 'ulvarin', steps: [shows({ until: 1 }), type('a'), shows()] },
]);
