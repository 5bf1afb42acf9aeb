// zandrok: FENZ, the dice board game for two players at one keyboard.
//
// Six playing squares of 6 x 6 cells and two savings squares. Player 1 fills
// the columns of a square from the bottom up, player 2 the rows from left to
// right. Each turn two dice name a square and a line; the player swaps their
// roles as often as he likes and confirms with his own key (Enter for player
// 1, Tab for player 2). The first free cell of the line is occupied; blocked
// cells on the way are passed only as far as the player's savings for that
// line reach, otherwise he saves a point on it. A completed row scores six
// for player 2, a completed column six for player 1, a completed pillar (the
// same cell in all six squares) six for the bank. After 216 turns each player
// gains the other's savings.
//
// This header holds the game's state and every routine of the program: the
// turn rules (board_rules.cpp), the board screen and panel (board_screen.cpp)
// and the rules pages with the stop confirmation (rules_pages.cpp).
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "screen/screen.h"

namespace dice_board {

// ------------------------------------------------------------- the state ---

// What a cell of a playing square holds; each value is also the colour the
// cell is filled with (black, green, light red).
inline constexpr float kFree = 0;
inline constexpr float kOccupied = 2;
inline constexpr float kBlocked = 12;

// Squares 1-6 are the playing squares; 7 holds player 2's savings, 8 player
// 1's.
inline constexpr int kPlayingSquares = 6;
inline constexpr int kSavingsOfPlayer2 = 7;
inline constexpr int kSavingsOfPlayer1 = 8;
inline constexpr int kLineCells = 6;
// A savings count never passes six: a line has six cells, so at most six
// blocked ones.
inline constexpr float kMostSavings = 6;

// LineFill's directions: player 1's columns, player 2's rows, pillars.
inline constexpr int kColumns = 1;
inline constexpr int kRows = 2;
inline constexpr int kPillars = 3;
// The LineFill entry of a line that has no free cell left.
inline constexpr float kLineFull = 60;

inline constexpr float kTurnsInAGame = 216;

// Every number of the game is a single holding a whole value, as it prints.
struct Game {
  // GameBoard(column, row, square), all 0 at start. In a playing square a
  // cell holds its state; in a savings square a savings count: player 1's
  // for column c of square s at (c, s) of square 8, player 2's for row r of
  // square s at (s, r) of square 7.
  std::array<std::array<std::array<float, 7>, 7>, 9> board{};
  // LineFill(line, square, direction): occupied + 10 x blocked cells of the
  // line after its last count, 60 once it is full.
  std::array<std::array<std::array<float, 4>, 7>, 7> line_fill{};
  // 1 player 1, 2 player 2, 3 the bank.
  std::array<float, 4> Scores{};
  float MovesLeft = kTurnsInAGame + 1;
  float PlayerToMove = 2;  // so that player 1 has the first turn
  float ExtraTurn = 0;     // 1 after a throw of doubles
  float DieA = 1;
  float DieB = 1;
  float SquareDie = 1;
  float LineDie = 1;

  float& GameBoard(int column, int row, int square) { return board[square][row][column]; }
  float GameBoard(int column, int row, int square) const { return board[square][row][column]; }
  float& LineFill(int line, int square, int direction) {
    return line_fill[line][square][direction];
  }
  float LineFill(int line, int square, int direction) const {
    return line_fill[line][square][direction];
  }
  // The savings count of `player` for line `line` of playing square `square`.
  float& Savings(int player, int line, int square) {
    return player == 1 ? GameBoard(line, square, kSavingsOfPlayer1)
                       : GameBoard(square, line, kSavingsOfPlayer2);
  }
  // As indices, rounded to the nearest whole number (ties to even).
  int Player() const { return Index(PlayerToMove); }
  int Square() const { return Index(SquareDie); }
  int Line() const { return Index(LineDie); }
  static int Index(float v) { return static_cast<int>(std::nearbyint(v)); }
};

// The jingle of the first rules page, the final totals and a confirmed stop.
inline constexpr std::string_view kJingle = "l21o3cdefgfedc<bagfgab>c";

// The key with which each player confirms his choice.
inline const screen::KeyCode kConfirmKey[3] = {"", "\r", "\t"};

// --------------------------------------------------------- board rules ---

// The main routine of zandrok: rules pages, start, 216 turns, totals.
void DiceBoardGame();

// The state at the start of a game: the board empty, no scores, 217 moves
// left, player 2 "to move" so that player 1 throws first.
void StartGame(Game& game);

// One turn: the throw, the choice and the move. Returns false once the moves
// are used up, without throwing.
bool PlayTurn(Game& game);

// Sets die A and die B, spinning the faces on the dice row for one second.
void ThrowDice(Game& game);

// The move along the chosen line (SquareDie, LineDie) of the player to move:
// occupies its first free cell, passing blocked cells as far as his savings
// for the line reach, or saves on it.
void PlayLine(Game& game);

// One point saved on the chosen line, or a point scored when the savings for
// it are full.
void SaveOnLine(Game& game);

// The completion checks after an occupation: a full row scores for player 2,
// a full column for player 1, a full pillar for the bank; the cells of each
// become blocked.
void CheckRow(Game& game, int square, int row);
void CheckColumn(Game& game, int square, int column);
void CheckPillar(Game& game, int column, int row);

// The end of a full game: each player gains the other's savings; the totals
// are shown and the program ends after a key and one more.
[[noreturn]] void FinalTotals(Game& game);

// -------------------------------------------------------- board screen ---

// The squares' pixel corners and text positions, indexed by square 1..8.
struct SquarePlace {
  float x0;
  float y0;
  int text_row;
  int text_column;
};
extern const std::array<SquarePlace, 9> kSquarePlace;
inline constexpr float kCellWidth = 16.5f;
inline constexpr float kCellHeight = 16;
// The grid and cell outlines of savings squares 7 and 8.
inline constexpr int FrameColor(int square) { return square == kSavingsOfPlayer2 ? 5 : 3; }
inline constexpr int PlayerColor(int player) { return player == 1 ? 11 : 13; }
// "1" to "6".
screen::TextValue DigitLabel(int k);

// The grids, labels and key-help row on a cleared screen; ends in colour 15.
void DrawBoard();
// One cell of a playing square in its state's colour, outlined in the colour
// in force.
void DrawCell(Game& game, int square, int column, int row);
// A text at a cell's text position, in the colour in force. Column 0 is the
// text cell just left of a row, row 7 the one just below a column.
void PrintAtCell(int square, int column, int row, std::string_view text);
// A savings count as its digit, and the cell's outline in the square's frame
// colour.
void ShowSavings(Game& game, int square, int column, int row);
// The scores, the player to move and the moves left.
void ShowTurnPanel(const Game& game);
// The dice row, in colour 14.
void ShowDiceLine(float first, float second);
// The key-help row; ends in colour 15.
void ShowKeyHelp();

// ------------------------------------------- rules pages, stop question ---

// The six rules pages, each left with a key; ESC on any of them skips the
// rest. Returns with the screen cleared and colour 15 in force.
void ShowRulesPages();

// Asks on the key-help row whether to stop. SPACE ends the program; any
// other key restores the key-help row and comes back.
screen::KeyCode QuitConfirm();

}  // namespace dice_board
