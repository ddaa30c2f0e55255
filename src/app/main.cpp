#include "ui/shell.h"

int main(int argc, char** argv) {
  return lumenfold::RunProgram(argc, argv);
}
