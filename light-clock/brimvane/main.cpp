#include "desktop/command_line.h"
#include "desktop/program_facts.h"
#include "forms/forms.h"
#include "light-clock/brimvane/brimvane.h"

int main(int argc, char** argv) {
  // The command line first: --help, --version and a refusal need no display.
  if (const auto code = desktop::ReadCommandLine(argc, argv, desktop::kThisProgram)) return *code;
  forms::Application application(argc, argv, "brimvane", desktop::kThisProgramIcon);
  brimvane::Form2 form2;
  form2.Show();
  return application.Run();
}
