#include "forms/forms.h"
#include "light-clock/brimvane/brimvane.h"

int main(int argc, char** argv) {
  forms::Application application(argc, argv, "brimvane");
  brimvane::Form2 form2;
  form2.Show();
  return application.Run();
}
