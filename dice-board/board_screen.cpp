// The board screen of the dice board game: the squares' grids and labels,
// a cell, a line marker, a savings count, the panel and the key-help row.
// Coordinates are pixels of the 640 x 480 screen, y growing downwards.
#include "dice-board/dice_board.h"

namespace dice_board {

// The playing squares stand in two rows of three; savings square 7 (player
// 2's) at the top right, 8 (player 1's) at the bottom right. A cell is one
// text row high and two text columns wide.
const std::array<SquarePlace, 9> kSquarePlace = {{
    {0, 0, 0, 0},
    {10, 15, 2, 3},
    {162, 15, 2, 22},
    {314, 15, 2, 41},
    {10, 191, 13, 3},
    {162, 191, 13, 22},
    {314, 191, 13, 41},
    {498, 15, 2, 64},
    {498, 191, 13, 64},
}};

screen::TextValue DigitLabel(int k) { return screen::TextValue(1, static_cast<char>('0' + k)); }

namespace {

void PrintAt(int row, int column, std::initializer_list<screen::PrintItem> items) {
  screen::SetTextCursor(row, column);
  screen::PrintText(items);
}

// The 7 + 7 grid lines of a square.
void DrawGrid(int square, int colour) {
  const SquarePlace& p = kSquarePlace[square];
  for (int i = 0; i <= 6; ++i) {
    const float x = p.x0 + kCellWidth * static_cast<float>(i);
    screen::DrawLine(x, p.y0, x, p.y0 + 6 * kCellHeight, colour);
    const float y = p.y0 + kCellHeight * static_cast<float>(i);
    screen::DrawLine(p.x0, y, p.x0 + 6 * kCellWidth, y, colour);
  }
}

}  // namespace

void DrawBoard() {
  for (int square = 1; square <= kPlayingSquares; ++square) DrawGrid(square, screen::kColorInForce);
  DrawGrid(kSavingsOfPlayer2, FrameColor(kSavingsOfPlayer2));
  DrawGrid(kSavingsOfPlayer1, FrameColor(kSavingsOfPlayer1));
  // Each playing square's number just below and left of its lower left
  // corner.
  screen::SetColor(6);
  for (int k = 1; k <= kPlayingSquares; ++k) {
    PrintAt(kSquarePlace[k].text_row + 6, kSquarePlace[k].text_column - 2, {DigitLabel(k)});
  }
  // The savings squares carry their owner's number, and the direction that
  // is not their owner's lines numbers the playing squares.
  screen::SetColor(PlayerColor(1));
  PrintAt(19, 77, {"1"});
  screen::SetColor(PlayerColor(2));
  PrintAt(8, 77, {"2"});
  screen::SetTextCursor(8, 64);
  screen::SetColor(6);
  screen::PrintText("1 2 3 4 5 6");
  for (int k = 1; k <= kPlayingSquares; ++k) PrintAt(12 + k, 62, {DigitLabel(k)});
  ShowKeyHelp();
}

void DrawCell(Game& game, int square, int column, int row) {
  const SquarePlace& p = kSquarePlace[square];
  const float x = p.x0 + kCellWidth * static_cast<float>(column - 1) + kCellWidth * 0.5f;
  const float y = p.y0 + kCellHeight * static_cast<float>(row - 1) + kCellHeight * 0.5f;
  const float half_width = kCellWidth * 0.5f;
  const float half_height = kCellHeight * 0.5f;
  screen::DrawFilledBox(x - half_width, y - half_height, x + half_width, y + half_height,
                        Game::Index(game.GameBoard(column, row, square)));
  // The outline restores the grid lines around the cell.
  screen::DrawBox(x - half_width, y - half_height, x + half_width, y + half_height);
}

void PrintAtCell(int square, int column, int row, std::string_view text) {
  PrintAt(kSquarePlace[square].text_row + (row - 1),
          kSquarePlace[square].text_column + 2 * (column - 1), {text});
}

void ShowSavings(Game& game, int square, int column, int row) {
  // A count of 0 is never shown: this runs only after a saving.
  PrintAtCell(square, column, row, DigitLabel(Game::Index(game.GameBoard(column, row, square))));
  const SquarePlace& p = kSquarePlace[square];
  screen::DrawBox(p.x0 + kCellWidth * static_cast<float>(column - 1),
                  p.y0 + kCellHeight * static_cast<float>(row - 1),
                  p.x0 + kCellWidth * static_cast<float>(column),
                  p.y0 + kCellHeight * static_cast<float>(row), FrameColor(square));
}

// Scores change on the screen only here, at the start of a turn. The blank
// after each number clears the last digit of a longer one before it.
void ShowTurnPanel(const Game& game) {
  screen::SetColor(6);
  PrintAt(22, 38, {"---------FENZ---------       Scores:"});
  screen::SetColor(PlayerColor(2));
  PrintAt(26, 38, {"---------FENZ---------       2 : ", game.Scores[2]});
  screen::SetColor(PlayerColor(1));
  PrintAt(24, 38, {"---------FENZ---------       1 : ", game.Scores[1]});
  screen::SetColor(PlayerColor(game.Player()));
  PrintAt(24, 1, {"      Speler    :          ", game.PlayerToMove});
  screen::SetColor(6);
  PrintAt(22, 1, {"         Zet    :          ", game.MovesLeft});
}

void ShowDiceLine(float first, float second) {
  screen::SetColor(14);
  PrintAt(26, 1, {"  Teerlingen    :       ", first, " - ", second});
}

void ShowKeyHelp() {
  screen::SetColor(7);
  PrintAt(28, 1,
          {"Bevestig met RETURN (sp. 1) of TAB (sp. 2); toggel met andere toets (ESC = END)"});
  screen::SetColor(15);
}

}  // namespace dice_board
