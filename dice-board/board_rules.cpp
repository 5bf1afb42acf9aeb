// The turn rules of the dice board game: the start, the turn loop with the
// throw and the choice, the move along a line, saving, the completion checks
// and the final totals.
#include <cmath>

#include "dice-board/dice_board.h"
#include "screen/idioms/idioms.h"

namespace dice_board {

namespace {

bool PlayerOne(const Game& game) { return game.Player() == 1; }

// The cell where the chosen line starts: the bottom of player 1's column,
// the left end of player 2's row.
struct CellPlace {
  int column;
  int row;
};

CellPlace LineStart(const Game& game) {
  return PlayerOne(game) ? CellPlace{game.Line(), kLineCells} : CellPlace{1, game.Line()};
}

// The marker of the chosen line: an up arrow in the text cell just below
// player 1's column, ">" in the one just left of player 2's row.
CellPlace MarkerPlace(const Game& game) {
  return PlayerOne(game) ? CellPlace{game.Line(), kLineCells + 1} : CellPlace{0, game.Line()};
}

std::string_view MarkerText(const Game& game) { return PlayerOne(game) ? "\x18" : ">"; }

// Shows the dice in their roles until the player to move confirms; every
// other key swaps which die names the square and which the line.
void ChooseLine(Game& game) {
  for (;;) {
    ShowDiceLine(game.SquareDie, game.LineDie);
    const CellPlace marker = MarkerPlace(game);
    PrintAtCell(game.Square(), marker.column, marker.row, MarkerText(game));
    screen::SetColor(15);
    screen::KeyCode key = screen::InputChars(1);
    // A declined stop hands back its key, which then counts as the choice.
    if (key == screen::kKeyEscape) key = QuitConfirm();
    PrintAtCell(game.Square(), marker.column, marker.row, " ");
    if (key == kConfirmKey[game.Player()]) return;
    game.SquareDie = game.SquareDie == game.DieA ? game.DieB : game.DieA;
    game.LineDie = game.LineDie == game.DieB ? game.DieA : game.DieB;
  }
}

// A row, a column or a pillar: its six cells, where its count is kept (none
// for a pillar), its tune and who scores it.
struct BoardCell {
  int column;
  int row;
  int square;
};
struct Completion {
  std::array<BoardCell, kLineCells> cells;
  float* line_fill;
  std::string_view tune;
  int scorer;
};

// Counts the cells; when none is free they all become blocked and the
// scorer gains six.
void CheckCompletion(Game& game, const Completion& line) {
  float v = 0;
  for (const BoardCell& at : line.cells) {
    const float cell = game.GameBoard(at.column, at.row, at.square);
    if (cell == kOccupied) v = v + 1;
    if (cell == kBlocked) v = v + 10;
  }
  if (line.line_fill != nullptr) *line.line_fill = v;
  const float n = static_cast<float>(screen::IntegerRemainder(v, 10)) + std::floor(v / 10);
  if (!(std::fabs(n - kLineCells) < 0.01f)) return;
  screen::PlayMusic(line.tune);
  if (line.line_fill != nullptr) *line.line_fill = kLineFull;
  game.Scores[line.scorer] = game.Scores[line.scorer] + 6;
  for (const BoardCell& at : line.cells) {
    game.GameBoard(at.column, at.row, at.square) = kBlocked;
    DrawCell(game, at.square, at.column, at.row);
  }
}

}  // namespace

// ---------------------------------------------------------- the start ---

void StartGame(Game& game) {
  game = Game{};
  DrawBoard();
}

// ------------------------------------------------------- main routine ---

void DiceBoardGame() {
  screen::SetScreenMode(12);
  ShowRulesPages();
  screen::SeedRandom(screen::TimerSeconds());
  Game game;
  StartGame(game);
  while (PlayTurn(game)) {
  }
  FinalTotals(game);
}

// ----------------------------------------------------------- one turn ---

bool PlayTurn(Game& game) {
  game.MovesLeft = game.MovesLeft - 1;
  if (game.MovesLeft < 1) return false;
  // After doubles the same player throws again.
  if (game.ExtraTurn == 0) game.PlayerToMove = 3 - game.PlayerToMove;
  ShowTurnPanel(game);
  ThrowDice(game);
  game.SquareDie = game.DieA;
  game.LineDie = game.DieB;
  const int player = game.Player();
  if (game.DieA == game.DieB) {
    screen::PlayMusic(player == 1 ? "p8o3l24cp24c" : "p8o2l24cp24c");
    game.ExtraTurn = 1;
    game.Scores[player] = game.Scores[player] + 1;
  } else {
    screen::PlayMusic(player == 1 ? "p8o3l32c" : "p8o2l32c");
    game.ExtraTurn = 0;
  }
  ChooseLine(game);
  // A full line is not scanned at all.
  if (game.LineFill(game.Line(), game.Square(), player) == kLineFull) {
    SaveOnLine(game);
  } else {
    PlayLine(game);
  }
  return true;
}

// ---------------------------------------------------------- the throw ---

void ThrowDice(Game& game) {
  game.DieA = static_cast<float>(std::floor(double(screen::NextRandom()) * 5.999) + 1);
  game.DieB = static_cast<float>(std::floor(double(screen::NextRandom()) * 5.999) + 1);
  // The faces step as fast as they print, for one second of the clock, so
  // where they stop cannot be foreseen. Both step together: a throw is
  // doubles exactly when the two draws are equal.
  const float t0 = screen::TimerSeconds();
  float elapsed = 0;
  screen::SetColor(14);
  while (elapsed < 1) {
    game.DieA = static_cast<float>(screen::IntegerRemainder(game.DieA, 6) + 1);
    game.DieB = static_cast<float>(screen::IntegerRemainder(game.DieB, 6) + 1);
    ShowDiceLine(game.DieA, game.DieB);
    elapsed = screen::SecondsSince(t0);
  }
  screen::SetColor(15);
}

// ---------------------------------------------------- along the line ---

void PlayLine(Game& game) {
  const int player = game.Player();
  const int square = game.Square();
  float passed = 0;
  CellPlace at = LineStart(game);
  // A line that is not full always holds a free cell, so the scan ends
  // within it; were it ever to run past the line's end, the player saves.
  for (int step = 0; step < kLineCells; ++step) {
    const float cell = game.GameBoard(at.column, at.row, square);
    if (cell == kFree) {
      game.GameBoard(at.column, at.row, square) = kOccupied;
      DrawCell(game, square, at.column, at.row);
      CheckRow(game, square, at.row);
      CheckColumn(game, square, at.column);
      CheckPillar(game, at.column, at.row);
      return;
    }
    if (cell == kBlocked) {
      passed = passed + 1;
      if (passed > game.Savings(player, game.Line(), square)) break;
    }
    if (player == 1) {
      at.row -= 1;
    } else {
      at.column += 1;
    }
  }
  SaveOnLine(game);
}

void SaveOnLine(Game& game) {
  const int player = game.Player();
  const int square = player == 1 ? kSavingsOfPlayer1 : kSavingsOfPlayer2;
  const CellPlace at =
      player == 1 ? CellPlace{game.Line(), game.Square()} : CellPlace{game.Square(), game.Line()};
  screen::PlayMusic(player == 1 ? "o3l16co2ba" : "o2l16co1ba");
  float& count = game.GameBoard(at.column, at.row, square);
  if (count < kMostSavings) {
    count = count + 1;
  } else {
    game.Scores[player] = game.Scores[player] + 1;
  }
  ShowSavings(game, square, at.column, at.row);
}

// ---------------------------------------------------- the completions ---

void CheckRow(Game& game, int square, int row) {
  Completion line{{}, &game.LineFill(row, square, kRows), "o2l16cdefg", 2};
  for (int c = 1; c <= kLineCells; ++c) line.cells[c - 1] = {c, row, square};
  CheckCompletion(game, line);
}

void CheckColumn(Game& game, int square, int column) {
  Completion line{{}, &game.LineFill(column, square, kColumns), "o3l16cdefg", 1};
  for (int r = 1; r <= kLineCells; ++r) line.cells[r - 1] = {column, r, square};
  CheckCompletion(game, line);
}

void CheckPillar(Game& game, int column, int row) {
  Completion line{{}, nullptr, "o2l16fgabo3c", 3};
  for (int s = 1; s <= kPlayingSquares; ++s) line.cells[s - 1] = {column, row, s};
  CheckCompletion(game, line);
}

// --------------------------------------------------------- the end ---

void FinalTotals(Game& game) {
  screen::PlayMusic(kJingle);
  // Saving is toll: each player gains what the other saved.
  float savings_of_player2 = 0;
  float savings_of_player1 = 0;
  for (int row = 1; row <= 6; ++row) {
    for (int column = 1; column <= 6; ++column) {
      savings_of_player2 = savings_of_player2 + game.GameBoard(column, row, kSavingsOfPlayer2);
      savings_of_player1 = savings_of_player1 + game.GameBoard(column, row, kSavingsOfPlayer1);
    }
  }
  game.Scores[1] = game.Scores[1] + savings_of_player2;
  game.Scores[2] = game.Scores[2] + savings_of_player1;
  screen::SetTextCursor(27, 62);
  screen::PrintText({"Tot. 2 : ", game.Scores[2]});
  screen::SetTextCursor(25, 62);
  screen::PrintText({"Tot. 1 : ", game.Scores[1]});
  screen::SetTextCursor(23, 62);
  screen::PrintText({"Bank   : ", game.Scores[3]});
  screen::SleepSeconds();
  screen::EndProgram();
}

}  // namespace dice_board
