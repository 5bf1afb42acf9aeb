// The programs on phones and tablets, by taps alone: the table's programs
// 1, 4, 7, ... (three files that run side by side). Every key of each
// program's table of keys is on its page, and the pad's keys lead it along
// the table's paths through its screens, showing what the replayer shows
// for the same keys (touch.mjs).
import { tablePrograms, testProgramsByTaps } from './touch.mjs';

testProgramsByTaps(tablePrograms().filter((_, index) => index % 3 === 0));
