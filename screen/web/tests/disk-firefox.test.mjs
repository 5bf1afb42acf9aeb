// The site's download opened from disk (file://) in Firefox, which treats
// files on disk more strictly than Chromium: the gallery, and programs that
// show the replayer's screens, take keys and sound. (Firefox's Web Audio
// starts with the first key here: the title tunes before it are not heard.)
import { launchFirefox, plays, shows, testFromDisk, type } from './harness.mjs';

testFromDisk(launchFirefox, [
  { program: 'osrinda', steps: [shows(), type('T'), shows(), plays('l12o4d', 0.1)] },
  { program: 'heltrav', steps: [shows(), type('a'), shows(), type('b'), shows()] },
]);
