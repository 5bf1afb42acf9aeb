// The simulations and physics demonstrations in their pages against the
// replayer: the two worms, the light clock, the twin paradox, the worm of
// rings, the travelling waves and the disc collision.
//
// Each program's scenario: its first screen, the keys that lead it into its
// animation or picture, the screens it then shows where they do not rest on
// real time, its tunes in Web Audio, and Ctrl+C (testScenarios in
// harness.mjs). Keys are typed one at a time where the program waits for
// them, and queued together where it takes them at points of its own.
import {
  animates, plays, queue, shows, testScenarios, textRows, type, waits,
} from './harness.mjs';

const kClock = { date: '01-01-2000', time: '10:00:00' };
const slashes = (count) => Array(count).fill('/').join(' ');

testScenarios([
  {
    program: 'kelvaro',
    clock: kClock,
    steps: [
      shows({ until: 0.6 }), plays('l21o4c+<b-a>ga-cd', 0.6, { until: 0.6 }),
      type('a'), shows({ until: 1.2 }),
      // Escape in the world's first frame brings the first help page back,
      // as at the start. (While a worm eats, the frames drop their keys, and
      // the first meals come early.)
      queue('b Esc'), shows({ keys: '', until: 0.6 }),
      type('a'), shows({ until: 5 }),
      type('b'), animates(),
    ],
  },
  {
    program: 'belmuth',
    steps: [
      shows({ until: 0.3 }),
      type('F1'), shows({ until: 0.3 }),
      type('F1'), animates(),
      // F1 in a pass shows the key page again, as at the start.
      type('F1'), shows({ keys: 'F1', until: 0.3 }),
      // A key outside the commands at the first step of a pass: step by
      // step, a step for each press of it.
      queue('F1 a'), shows(),
      type('a a a'), shows(),
      // Each / ends the pass and slows the light down, down to its bound,
      // where the sixteenth sounds.
      type(slashes(16)), shows({ until: 30, rows: [1, 28] }), plays('l24o4c', 0.05, { until: 30 }),
    ],
  },
  {
    program: 'heltrav',
    steps: [
      shows(), type('a'), shows(), type('b'), shows(),
      // Its two observations take minutes; their headings stand.
      type('0 . 8 Backspace 9 Enter'), animates(), shows({ until: 3, rows: textRows(1, 3) }),
    ],
  },
  {
    program: 'drisomb',
    steps: [
      shows(), type('a'), shows(), type('b'), shows(),
      type('0 . 9 Enter'), animates(), shows({ until: 3, rows: textRows(1, 3) }),
    ],
  },
  {
    program: 'ostrelm',
    steps: [
      // It draws from the start: its first year, then the whole voyage.
      shows({ until: 0.01 }), animates(), shows(),
      type('+'), shows(),
      type('Space'), waits(), shows(),
    ],
  },
  {
    program: 'pemilo',
    clock: kClock,
    steps: [
      shows(), plays('l21o4c+<b-a>ga-cd', 0.6),
      // The worm's turns are seeded from the clock after the speed
      // calibration and the info screen's tune, whose hold rests on Web
      // Audio's latency: the page's worm is its own.
      type('a'), animates(), plays('l21o4c+<b-a>ga-cd', 0.6, { until: 3 }),
      // Escape brings the info screen back, as at the start.
      type('Esc'), shows({ keys: '' }),
      type('b'), animates(),
    ],
  },
  {
    program: 'pemilo-nl',
    clock: kClock,
    steps: [
      shows(), type('a'), animates(),
      // Enter ends it with its tune.
      type('Enter', { replay: '@3 Enter' }), shows({ rows: [30], columns: [1, 25] }),
      plays('l21o4c+<b-a>ga-cd', 0.6),
    ],
  },
  {
    program: 'nesqual',
    steps: [
      shows({ until: 1 }), plays('l21o3cc+dd+ee-dd-c', 0.8),
      type('a'), animates(),
      // Enter starts the waves again; Space ends at the next frame.
      queue('Enter Space', { replay: '@3 Enter Space' }), shows(),
    ],
  },
  {
    program: 'femorla',
    clock: kClock,
    steps: [
      shows({ until: 0.3 }),
      // The discs move as far as real time allows; the status rows stand.
      type('a'), animates(), shows({ until: 3, rows: [1, 2, 28] }),
      type('Right', { replay: '@3 Right' }), shows({ until: 5, rows: [1, 2, 28] }),
      type('Space', { replay: '@5 Space' }), shows({ keys: '', until: 0.3 }),
      type('b'), animates(),
    ],
  },
]);
