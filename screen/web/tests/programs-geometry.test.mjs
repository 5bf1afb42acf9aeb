// The geometry programs and figures in their pages against the replayer:
// the celestial views, the fractals, the ring chase, the polyline smoothing,
// the angle stepping, the epicycles, the point object viewer and the clock.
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
const kTicksPerSecond = 18.2;

testScenarios([
  {
    program: 'osrinda',
    steps: [
      shows(), plays('l21o3c<b>cdl12c', 0.5),
      // The latitude circle, moved three degrees; Space and two keys lead
      // back to the menu.
      type('T'), shows(), plays('l12o4d', 0.1),
      type('+ + +'), shows(),
      type('Space'), shows(), type('a'), shows(),
      type('b'), shows(), plays('l21o3c<b>cdl12c', 0.5),
      type('s'), shows(),
      // The sun's day path sweeps to and fro; the texts stand still.
      type('5 0 Enter'), animates(), shows({ until: 5, rows: textRows(20, 30) }),
    ],
  },
  {
    program: 'timbero',
    clock: kClock,
    steps: [
      shows({ until: 1 }), plays('l21o3cc+dd+ee-dd-c', 0.8),
      // Enter at the first step switches the wait after each picture on.
      queue('a Enter'), shows(), plays('o4l42a', 0.02),
      // A key at the wait: the next picture, on from the same numbers.
      type('a', { replay: '@3 a' }), shows(), plays('o4l42a', 0.02),
      // Space draws the next picture slowly.
      type('Space', { replay: '@5 Space' }), animates(),
    ],
  },
  {
    program: 'kopelin',
    steps: [
      shows({ until: 0.3 }),
      type('a'), shows({ until: 5 }),
      // Eleven levels: some 265,000 figures.
      type('Up Up Up Up Up'), shows({ until: 30 }),
      // Triangles, then the menu again in the colour of the drawing.
      type('Enter Enter Enter'), shows({ until: 30 }),
      type('Esc'), shows({ until: 30 }),
    ],
  },
  {
    program: 'boravin',
    // The intro's tune holds the program until a quarter second before its
    // end (0.857 s), so its prompt first reads the clock at tick 11.
    clock: { ...kClock, firstReading: 11 / kTicksPerSecond },
    steps: [
      shows({ until: 1 }), plays('l21o3cc+dd+ee-dd-c', 0.8),
      type('a'), animates(), shows({ alternatives: firstPictures() }),
      // Another key switches the wait after each picture on; Enter there
      // asks for new parameters.
      type('x'), plays('o4l32d', 0.02), waits(),
      type('Enter', { replay: '@10 Enter' }), shows(),
    ],
  },
  {
    program: 'mordeth',
    clock: kClock,
    steps: [
      shows(), plays('o4l24d', 0.05),
      type('a'), shows(),
      type('5 Enter 5 Enter'), animates(3), shows({ until: 10 }),
    ],
  },
  {
    program: 'ulvarin',
    steps: [
      shows({ until: 1 }), plays('l21o3cc+dd+ee-dd-c', 0.8),
      type('a'), shows(), plays('o4l12d', 0.1),
      // Dots a quarter turn apart: four of them, drawn again and again.
      type('9 0 Enter . Enter'), shows({ until: 3 }),
      type('Space', { replay: '@3 Space' }), shows({ until: 5 }),
      type('x', { replay: '@5 x' }), shows(),
      type('3 . 1 4 1 5 9 2 7 Enter Enter'), animates(),
    ],
  },
  {
    program: 'gorvash',
    steps: [
      shows({ until: 1 }), plays('l21o3c+ef+g+>c<g+f+e-c', 0.8),
      type('a'), shows(), type('7 2 1 Enter'), shows(),
      type('- Enter'), animates(),
      // A key stops the drawing where it is; the next asks anew over it.
      type('x', { replay: '@4 x' }), plays('o4l12d', 0.1, { until: 4.5 }), waits(),
      type('y', { replay: '@5 y' }), shows({ until: 6, rows: [1], columns: [1, 27] }),
      // A key during the second before the drawing: its first two points.
      type('7 2 1 Enter'), queue('- Enter x'), shows(), plays('o4l12d', 0.1),
    ],
  },
  {
    program: 'vantrel',
    clock: kClock,
    steps: [
      shows({ until: 0.3 }),
      // A frame turns the object only when it takes no key: the first
      // preset, two more points, the projections and z-lines on, the axes
      // off, then the pause, all at the first angle.
      queue('a 1 Up Up F3 F4 F5 o p'), waits(), shows(),
      type('b'), animates(),
      // Escape shows the help page again, as at the start.
      type('Esc'), shows({ keys: '', until: 0.3 }),
    ],
  },
  {
    program: 'gadrivo',
    clock: kClock,
    // The face of a whole second stands for its last twelfth, once the
    // sweep ring is drawn round (or wiped): one of the first six seconds.
    steps: [
      shows({ alternatives: [1, 2, 3, 4, 5, 6].map((second) => ({ until: second + 0.95 })) }),
      animates(),
    ],
  },
]);

// The ring chase seeds each picture from the clock as it begins: the first
// at the end of the prompt's half second (ten ticks from tick 11) in which
// the key came, shown for the second after it is drawn. A page that wakes
// from the prompt's wait a tick late seeds it a tick later: as the
// replayer's clock does when it starts 45 s (819 ticks) earlier and the key
// comes 82 half seconds later.
function firstPictures(halves = 10) {
  const alternatives = [];
  for (const [time, laterHalves] of [['10:00:00', 0], ['09:59:15', 82]]) {
    for (let half = laterHalves; half < laterHalves + halves; ++half) {
      const end = (11 + 9.5 + 10 * half) / kTicksPerSecond;
      alternatives.push({ time, keys: `@${(end - 0.3).toFixed(3)} a`, until: end + 2.5 });
    }
  }
  return alternatives;
}
