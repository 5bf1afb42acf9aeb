// The programs of chance in their pages against the replayer: the dice
// game, the random fill, the growth aggregates, the automaton and the two
// random paintings. Most seed their random numbers from the clock, so their
// pages get the replayer's clock.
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
const kBoardRows = textRows(1, 30).filter((row) => ![8, 19, 26].includes(row));

testScenarios([
  {
    program: 'zandrok',
    clock: kClock,
    steps: [
      shows({ until: 1.7 }), plays('l21o3cdefgfedc<bagfgab>c', 1.4),
      type('a'), shows({ until: 2.3 }), plays('o4l12d', 0.1),
      // The dice spin for a second of the clock as fast as the machine
      // prints, so where they stop (the dice row 26 and the marker on row 8
      // or 19) is the page's own; the board and the panel are the replayer's.
      type('Esc'), animates(3), waits(), shows({ rows: kBoardRows }),
      // Escape at the choice asks whether to stop.
      type('Esc'), shows({ until: 8, rows: [28] }),
    ],
  },
  {
    program: 'lutrisk',
    clock: kClock,
    steps: [
      shows(), plays('o2l6a>l12fedc+', 0.9),
      type('a'), shows(), type('b'), shows(), type('c'), shows(),
      type('1 Enter Enter Enter Enter'), shows(), plays('o2l6a>l12fedc+', 0.9),
      type('a'), shows(), type('a'), shows(),
    ],
  },
  {
    program: 'lutrisk-nl',
    clock: kClock,
    steps: [
      shows(), type('a b c'), shows(),
      // The scan of the spaced fill is paced by its cue, one per position.
      type('2 Enter Enter Enter Enter'), animates(), shows(), plays('o4l12d', 2),
      // A key during the fill would stop the program: the replayer's key
      // comes once the fill waits (as the page's, typed then).
      type('a', { replay: '@8 a' }), shows(),
    ],
  },
  // The two growth aggregates: their walkers or particles take as many
  // steps as real time allows before the key that ends the growth at the
  // next launch.
  ...['caspero', 'sokrell'].map((program) => ({
    program,
    clock: kClock,
    steps: [
      shows(), plays('o4l24d', 0.05),
      type('a'), animates(),
      type('x'), shows({ rows: [30], columns: [1, 25] }), plays('alert', 0.1),
    ],
  })),
  {
    program: 'bistran',
    clock: kClock,
    // The automaton draws from the start, a generation at a time, each as
    // far as real time allows; its panel (columns 1-15) is the replayer's.
    steps: [
      shows({ until: 1, rows: textRows(1, 30), columns: [1, 15] }), animates(),
      type('. e 3'), shows({ until: 3, rows: textRows(1, 30), columns: [1, 15] }),
      // p holds it after a whole generation.
      type('p'), waits(), shows({ until: 4, rows: textRows(1, 30), columns: [1, 15] }),
    ],
  },
  {
    program: 'yelprin',
    clock: kClock,
    steps: [
      shows(), plays('o4l24d', 0.05),
      // One rectangle for each key queued, each with its tone; then they
      // come as fast as the clock ticks.
      queue('a x x x x'), shows({ until: 0.33 }), plays('tone ', 0.2, { until: 0.33 }),
      animates(),
      type('Space', { replay: '@2 Space' }), shows({ rows: [30], columns: [1, 25] }),
    ],
  },
  {
    program: 'parnibo',
    clock: kClock,
    steps: [
      shows(), plays('o4l24d', 0.05),
      // Space in the pause after the first picture: its tune and a wait.
      queue('a Space'), shows(), plays('o4l24c', 0.05),
      type('x'), animates(2),
    ],
  },
]);
