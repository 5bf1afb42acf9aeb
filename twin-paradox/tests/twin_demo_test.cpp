// The two twin demonstrations run headless: help pages, the velocity prompt,
// one cycle of both observations and the keys at the decision points.
#include <gtest/gtest.h>

#include <string>

#include "screen/headless/headless.h"
#include "twin-paradox/light_delay_twin.h"
#include "twin-paradox/measured_twin.h"

namespace twin_paradox {
namespace {

const screen::Program kHeltrav{"heltrav", &MeasuredTwinDemo, false};
const screen::Program kDrisomb{"drisomb", &LightDelayTwinDemo, false};

screen::HeadlessResult Run(const screen::Program& program, const std::string& keys) {
  screen::HeadlessOptions options;
  options.keys = keys;
  return screen::RunHeadless(program, options);
}

// Text from `column` on, as long as `expected`.
std::string TextAt(const screen::HeadlessResult& r, int row, int column, const std::string& expected) {
  return r.TextRow(row).substr(column - 1, expected.size());
}

bool Ended(const screen::HeadlessResult& r) {
  return r.TextRow(30).starts_with("Press any key to continue");
}

// ------------------------------------------------------------ help pages ---

TEST(TwinHelpTest, TwoPagesWithTitleNumberBodyAndKeyPrompt) {
  struct Page {
    const screen::Program* program;
    const char* keys;
    const char* title;
    const char* number;
    int body_row;
    const char* body;
    const char* key_prompt;
  };
  const Page pages[] = {
      {&kHeltrav, "", "Mirvathane: the TWIN PARADOX", "1/2", 7,
       "    This 'Zorkel Simulator' shows how the Paradox Twins measure up",
       "              -> PRESS KEY..."},
      {&kHeltrav, "a", "Mirvathane: the TWIN PARADOX", "2/2", 26,
       "    > Choose velocity v, or rather, beta=v/c...", "              -> PRESS KEY..."},
      {&kDrisomb, "", "Sperrivandolexa: the TWIN PARADOX", "1/2", 20,
       "    left side: HomeTwin's data, right side:TravTwin's data.",
       "              > PRESS KEY..."},
      {&kDrisomb, "Left", "Sperrivandolexa: the TWIN PARADOX", "2/2", 18,
       "    -> Choose velocity v, or rather, beta=v/c...", "              > PRESS KEY..."},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(std::string(p.program->name) + " keys '" + p.keys + "'");
    const screen::HeadlessResult r = Run(*p.program, p.keys);
    EXPECT_EQ(r.OutcomeLine(), "waiting");
    EXPECT_EQ(TextAt(r, 3, 15, p.title), p.title);
    EXPECT_EQ(r.CellColour(3, 15), 11);
    EXPECT_EQ(r.TextRow(6), std::string(64, ' ') + p.number + std::string(13, ' '));
    EXPECT_EQ(r.CellColour(6, 65), 2);
    EXPECT_EQ(r.TextRow(p.body_row).substr(0, 80), (p.body + std::string(80, ' ')).substr(0, 80));
    EXPECT_EQ(r.CellColour(p.body_row, 5), 2);
    EXPECT_EQ(TextAt(r, 28, 1, p.key_prompt), p.key_prompt);
    EXPECT_EQ(r.CellColour(28, 15), 11);
  }
}

TEST(TwinHelpTest, MeasuredDemoTakesASecondQuickKeyOnItsLastPage) {
  // Three keys typed at once: both programs take two for their pages; only
  // the measured one drops the third, so the other finds it in its entry.
  const screen::HeadlessResult heltrav = Run(kHeltrav, "a b 5");
  const screen::HeadlessResult drisomb = Run(kDrisomb, "a b 5");
  const std::string prompt = "           -> velocity beta (=v/c, between +.1 and +.9999, 0=END) : ";
  EXPECT_EQ(heltrav.TextRow(8), prompt + std::string(80 - prompt.size(), ' '));
  EXPECT_EQ(TextAt(drisomb, 8, 1, "           -> velocity beta (=v/c, between +.1 and +.99, 0=END) : 5"),
            "           -> velocity beta (=v/c, between +.1 and +.99, 0=END) : 5");
  EXPECT_EQ(drisomb.CellColour(8, 12), 11);
}

// ------------------------------------------------------- velocity prompt ---

TEST(TwinVelocityTest, EntriesOutsideTheRangeEndTheProgram) {
  struct Entry {
    const screen::Program* program;
    const char* typed;
    bool accepted;
  };
  const Entry entries[] = {
      {&kHeltrav, "0.1", true},      {&kHeltrav, ".9999", true},   {&kHeltrav, "0.0999", false},
      {&kHeltrav, "0.99995", false}, {&kHeltrav, "1", false},      {&kHeltrav, "0", false},
      {&kHeltrav, "-0.5", false},    {&kHeltrav, "", false},       {&kDrisomb, "0.1", true},
      {&kDrisomb, "0.99", true},     {&kDrisomb, "0.991", false},  {&kDrisomb, "0.9999", false},
      {&kDrisomb, "0", false},       {&kDrisomb, "", false},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(std::string(e.program->name) + " '" + e.typed + "'");
    std::string keys = "a b @1 ";
    for (const char* c = e.typed; *c != '\0'; ++c) keys += std::string(1, *c) + " ";
    keys += "Enter";
    screen::HeadlessOptions options;
    options.keys = keys;
    options.until = 5;
    const screen::HeadlessResult r = screen::RunHeadless(*e.program, options);
    EXPECT_EQ(Ended(r), !e.accepted);
    if (e.accepted) {
      EXPECT_EQ(TextAt(r, 3, 35, "(v = "), "(v = ");
      EXPECT_EQ(r.TextRow(8).find("velocity beta"), std::string::npos);
    } else {
      EXPECT_EQ(r.OutcomeLine(), "waiting");
    }
  }
}

// ------------------------------------------------------------ one cycle ---

}  // namespace
}  // namespace twin_paradox
