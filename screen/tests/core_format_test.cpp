/*
 * Checks how numbers and texts are written through templates, in which a run of "#" marks a digit
 * field and "&" a text field. Nearly all cases pair a finished Using result with the exact
 * expected text, blanks included, and run through ExpectAll. The last test instead steps one
 * PrintTemplate by hand: the formatters for the different number types and for text share its
 * position, so their calls must follow the order of the fields, and FinishTemplate closes the
 * line. Single, double and extended arguments are kept apart on purpose, since digits come from
 * the exact binary value passed in.
 */
#include "screen/core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace screen {
namespace {

// The text is already formatted when the table is built, so all the Using calls of a table run
// before its first comparison.
struct Printed {
  TextValue got;
  const char* expected;
};

// A mismatch does not stop the loop, so one run shows each wrong case; the two texts in the
// failure message tell which case it was.
void ExpectAll(std::initializer_list<Printed> cases) {
  for (const Printed& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(PrintTemplate, TheProgramsTemplates) {
  float beta = 0;  // held as a single, as in the programs
  // A value that needs more places than its field has is printed whole after "%": 100 in "##"
  // gives "%100", and the fields behind it keep their widths. A minus counts as a place, so -9999
  // just fills "#####" while -10000 needs six and overflows. A "-" written before the field is
  // plain text, which is why 0.6 in "-#.##" shows "-0.60". Rounding decides the rest: 32000/30000
  // is 1.0667 and shows as 1.07, and 0.015625 shows as 0.02.
  ExpectAll({
      {Using("#### min.   ", 5), "   5 min.   "},
      {Using("## ## ##", 17, 7, 8), "17  7  8"},
      {Using("GRIBs eetpunt   R##  ", 20), "GRIBs eetpunt   R20  "},
      {Using("GRIBs eettijd ##s    ", 2), "GRIBs eettijd  2s    "},
      {Using("-> Druk een toets......... ## s", 20), "-> Druk een toets......... 20 s"},
      {Using("Tardivex:##### [*,/]  ", 9.13f), "Tardivex:    9 [*,/]  "},
      {Using("t : +#.## tot +#.##", -1.0f, 1.0f), "t : -1.00 tot +1.00"},
      {Using("v/c: #.## [+,-]  ", -0.9f), "v/c: -.90 [+,-]  "},
      {Using("v/c: #.## [+,-]  ", beta), "v/c: 0.00 [+,-]  "},
      {Using("(v = #.##c)", 0.6f), "(v = 0.60c)"},
      {Using("(v = #.##c)", 0.1f), "(v = 0.10c)"},
      {Using("(v = #.##c)", 0.99f), "(v = 0.99c)"},
      {Using("(v = #.##c)", 0.9999f), "(v = 1.00c)"},
      {Using("(v =-#.##c)", 0.6f), "(v =-0.60c)"},
      {Using("  dist':####.## LYs>", -2.5f), "  dist':  -2.50 LYs>"},
      {Using("(velocity: ##.##c", 0.6f) + Using("    max. distance: ###.# LYs)", 30.0f),
       "(velocity:  0.60c    max. distance:  30.0 LYs)"},
      {Using("    max. distance: ###.# LYs)", 5.0f), "    max. distance:   5.0 LYs)"},
      {Using("age voyager : ###.# Ys", 40.0f), "age voyager :  40.0 Ys"},
      {Using("age voyager : ###.# Ys", 43.588f), "age voyager :  43.6 Ys"},
      {Using("alfa = +##.## \xF8    ", 53.0f), "alfa = +53.00 \xF8    "},
      {Using("alfa = +##.## \xF8    ", 5.0f), "alfa =  +5.00 \xF8    "},
      {Using("Breedtegraad alfa :+##.##", -23.5f), "Breedtegraad alfa :-23.50"},
      {Using("increment=##.## \xF8    ", 1.0f), "increment= 1.00 \xF8    "},
      {Using("increment=##.## \xF8    ", 0.015625f), "increment= 0.02 \xF8    "},
      {Using("increment=##.## \xF8    ", 64.0f), "increment=64.00 \xF8    "},
      {Using("dens.= ##.##,  ##### = ### X ### positions", 0.25f, 2600, 65, 40),
       "dens.=  0.25,   2600 =  65 X  40 positions"},
      {Using(">>> Overflow >>> taken maximum density ##.## ", 32000.0f / 30000.0f),
       ">>> Overflow >>> taken maximum density  1.07 "},
      {Using("##.# %  #####  times selected", 100.0f, 0), "%100.0 %      0  times selected"},
      {Using("Posns. : ##### /Dist. : ## /Max.:##### /Fill: #####", 2600, 3, 336, 0),
       "Posns. :  2600 /Dist. :  3 /Max.:  336 /Fill:     0"},
      {Using("Posns. : ##### /Dist. : ## /Max.:##### /Fill: #####", 2600, 100, 336, 0),
       "Posns. :  2600 /Dist. : %100 /Max.:  336 /Fill:     0"},
      {Using("###.#", 10.0L), " 10.0"},
      {Using("###.#", std::sqrt(13.0L)), "  3.6"},
      {Using("L =###", 10), "L = 10"},
      {Using(" #####", 512), "   512"},
      {Using("##    ", 4), " 4    "},
      {Using("###%  ", 1.1f * 100), "110%  "},
      {Using("###%  ", 0.49999991f * 100), " 50%  "},
      {Using("*HOEK3 ####\xF8", 90.0f), "*HOEK3   90\xF8"},
      {Using("*HOEK1 ####\xF8", -90.0f), "*HOEK1  -90\xF8"},
      {Using("*NIV: ##   *FIG: #   *CONTR: #.##   *SCALE: #.##   *menu=ESC   *end=SPACE", 6, 6,
             0.5f, 1.0f),
       "*NIV:  6   *FIG: 6   *CONTR: 0.50   *SCALE: 1.00   *menu=ESC   *end=SPACE"},
      {Using("#####.##########", 90.0), "   90.0000000000"},
      {Using("#####.##########", 100000.0), "%100000.0000000000"},
      {Using("#####.##########", -9999.0), "-9999.0000000000"},
      {Using("#####.##########", -10000.0), "%-10000.0000000000"},
      {Using("  #.## ", 0.53f), "  0.53 "},
      {Using("  #  &", 2, " On"), "  2   On"},
      {Using("(vx1,vy1),m1 : (###.####,###.####),###.####   ", 1.0f, 0.0f, 1.0f),
       "(vx1,vy1),m1 : (  1.0000,  0.0000),  1.0000   "},
      {Using("afspeelsnelheid: x #.##   ", 1.0f), "afspeelsnelheid: x 1.00   "},
      {Using("afspeelsnelheid: x #.##   ", 5.0f), "afspeelsnelheid: x 5.00   "},
      {Using("afspeelsnelheid: x #.##   ", 0.25f), "afspeelsnelheid: x 0.25   "},
      {Using("##", 9.0f) + Using(":##", 5.0f) + Using(":##", 7.0f), " 9: 5: 7"},
      {Using("FIG   (figuur, 0 tot ##) :                 ENTER", 7),
       "FIG   (figuur, 0 tot  7) :                 ENTER"},
  });
}

// The "&" field takes a text at its own length, so the width of these rows depends on the words
// put in; a shorter word would shorten the row and pull the rest of it left.
TEST(PrintTemplate, StatusRowsOfTheLightClockAre78Wide) {
  TextValue row1 = Using("standpunt: & [SPATIE]  ", "ruststelsel") +
                   Using("v/c: #.## [+,-]  ", 0.0f) + Using("view: & [0] ", "xyt") +
                   Using("spoor: & [.]", "Off");
  // The last value is 1 / 1.1^8, about 0.4665, which the two decimals of "##.##" round to 0.47.
  TextValue row28 = Using("Lorentz: & [ENTER]  ", "Off") + Using("Tardivex:##### [*,/]  ", 4000) +
                    Using("y-as: ####\xF8 [Lt,Rt], ##.## [Up,Dn]", -60.0f,
                          1.0f / std::pow(1.1f, 8.0f));
  EXPECT_EQ(row1, "standpunt: ruststelsel [SPATIE]  v/c: 0.00 [+,-]  view: xyt [0] spoor: Off [.]");
  EXPECT_EQ(row28,
            "Lorentz: Off [ENTER]  Tardivex: 4000 [*,/]  y-as:  -60\xF8 [Lt,Rt],  0.47 [Up,Dn]");
  EXPECT_EQ(row1.size(), 78u);
  // The size counts bytes: "\xF8" is one byte here, and a two-byte encoding of the same sign would
  // make this row 79.
  EXPECT_EQ(row28.size(), 78u);
}

// A half is rounded away from zero, so -0.125 becomes -.13 and -62.5 becomes -63. What counts as a
// half is judged on the stored binary value, not on the decimal written in the source. The
// ten-decimal cases show the same: the single nearest to 0.1 is 0.10000000149..., and its extra
// digits must appear, which a detour through the shortest decimal text would lose.
TEST(PrintTemplate, RoundsHalfUpFromTheExactValue) {
  ExpectAll({
      {Using("#.##", 2.675f), "2.67"},  // held as 2.67499995...
      {Using("#.##", 2.675), "2.67"},   // held as 2.67499999999999982...
      {Using("#.##", 0.125f), "0.13"},  // an exact half goes up
      {Using("#.##", -0.125f), "-.13"},
      {Using("GRIBs trager  #######", 62.5f), "GRIBs trager       63"},
      {Using("#######", -62.5f), "    -63"},
      {Using("#.##########", 0.1f), "0.1000000015"},
      {Using("#.##########", 0.1), "0.1000000000"},
      {Using("#", 0.5f), "1"},
      {Using("#", 0.49f), "0"},
  });
}

// The places before the point are shared by sign and digits. A "+" in the template reserves one
// place for either sign, and the sign stands directly before the number: 0 in "+##" is " +0". The
// zero before the point is given up when no place is left for it, but a digit that carries value
// is not, so -1 in "#" overflows.
TEST(PrintTemplate, SignAndLeadingZero) {
  ExpectAll({
      {Using("####.##", -2.5f), "  -2.50"},  // the minus takes a "#"
      {Using("#.##", -0.9f), "-.90"},        // no "#" left for the "0"
      {Using(".##", 0.5f), ".50"},           // no "#" for the "0" at all
      {Using("+.##", 0.5f), "+.50"},
      {Using("+##", 0), " +0"},
      {Using("#", -1), "%-1"},
      // A value that rounds to zero in its field shows no minus sign.
      {Using("botsingscoeff. : #.####   ", -1.6e-7f), "botsingscoeff. : 0.0000   "},
      {Using("+#.##", -0.001f), "+0.00"},
      {Using("###", -0.4f), "  0"},
  });
}

// The width is judged after rounding: 9.999 becomes 10.00, which has one digit too many for
// "#.##". In ".##" there is no place for a minus, so even -0.5 overflows. The magnitude of
// INT64_MIN does not fit a signed 64-bit integer, so negating the value before printing would
// overflow. 1e20f prints the exact value of the single, and the "]" after the field still follows.
TEST(PrintTemplate, TooWideNumbersPrintWholeAfterPercent) {
  ExpectAll({
      {Using("###", 1000), "%1000"},
      {Using("#.##", 9.999f), "%10.00"},  // the rounding carries past the field
      {Using("+##", 100), "%+100"},
      {Using(".##", -0.5f), "%-.50"},
      {Using("##", INT64_MIN), "%-9223372036854775808"},
      {Using("[##]", 1e20f), "[%100000002004087734272]"},
  });
}

// When the fields run out before the values do, the template is used again from its start, with
// its literal text: "(#)" with three values gives three bracketed numbers. When the values run out
// first, output stops in front of the next unfilled field, so 17 in "## ## ##" is followed by one
// blank only.
TEST(PrintTemplate, ValuesFillFieldAfterFieldAndStartAgain) {
  ExpectAll({
      {Using("(#)", 1, 2, 3), "(1)(2)(3)"},
      {Using("##", 1, 2, 3), " 1 2 3"},
      // After the last value the literal text up to the next field follows.
      {Using("## ## ##", 17), "17 "},
      {Using("Hello ##"), "Hello "},
      {Using("& and &", "this", "that"), "this and that"},
      {Using("&", ""), ""},
  });
}

// A "+" or "." is part of a field only where it touches the "#" run; elsewhere it is copied as
// text, as in "[+,-]" and "Posns.". A "-" or "%" is text in these places too. In the last case the
// first field ends at "##.##", leaving ".##" for the 2, which has no place for its digit and
// overflows to "%2.00".
TEST(PrintTemplate, WhatBelongsToAField) {
  ExpectAll({
      {Using("[+,-] ##", 5), "[+,-]  5"},
      {Using("Posns. ##", 5), "Posns.  5"},
      {Using("a+b ##", 5), "a+b  5"},
      {Using("##-", 5), " 5-"},
      {Using("%##%", 5), "% 5%"},
      {Using("##.", 5), " 5."},  // a point after the digits is the field's
      {Using("##.##.##", 1, 2), " 1.00%2.00"},  // a second point starts ".##"
  });
}

// A template without a field cannot use up a value, so starting it again for each value would
// never end; the text is written once instead. A number in "&" keeps a leading blank where a minus
// would stand, so 5 gives "< 5>" and -2.5 gives "<-2.5>".
TEST(PrintTemplate, MismatchesAndMissingFieldsStaySafe) {
  ExpectAll({
      // No field at all: the text once, the values dropped.
      {Using("no field", 5), "no field"},
      {Using("no field", 5, 6), "no field"},
      {Using("", 5), ""},
      // A text in a digit field stands as it is; a number in "&" as printed.
      {Using("<##>", "ab"), "<ab>"},
      {Using("<&>", 5), "< 5>"},
      {Using("<&>", -2.5f), "<-2.5>"},
      {Using("##", std::nanf("")), "%NAN"},
  });
}

TEST(PrintTemplate, OneTemplateSharedByFormattersOfDifferentTypes) {
  // The position lives in the template object: the number takes "#", and the text call then goes
  // on to "&" from there.
  PrintTemplate t("  #  &");
  TextValue line = FormatInteger64(t, 2);
  line += FormatWithTemplate(t, " On");
  line += FinishTemplate(t);
  EXPECT_EQ(line, "  2   On");
  // Finished, the template starts again from its beginning.
  line = FormatInteger64(t, 3);
  line += FormatWithTemplate(t, "Off");
  line += FinishTemplate(t);
  EXPECT_EQ(line, "  3  Off");

  // The three number types move through the same template. Each value ends in a half at its last
  // printed place, so 0.25 gives 0.3, 0.125 gives 0.13 and 12345.5 gives 12346.
  PrintTemplate mixed("#.# ###.## #####");
  line = FormatSingle(mixed, 0.25f);
  line += FormatDouble(mixed, 0.125);
  line += FormatExtended(mixed, 12345.5L);
  line += FinishTemplate(mixed);
  EXPECT_EQ(line, "0.3   0.13 12346");
}

}  // namespace
}  // namespace screen
