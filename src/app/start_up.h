#pragma once

namespace lumenfold {

// The whole program: start-up, message loop, shut-down.
int RunProgram(int argc, char** argv);

}  // namespace lumenfold
