// Whether the forms can be shown: the X display the toolkit will use can be
// opened. When not, says so in one line on standard error.
#pragma once

namespace forms {

bool DisplayReachable(int argc, char** argv);

}  // namespace forms
