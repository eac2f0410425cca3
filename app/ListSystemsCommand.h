#pragma once
// `lurchway --list-systems`: prints the entity world's two system lists in run order, one
// system per line with its place, and the one-frame records where the list removes them.
#include <iosfwd>

namespace lurch::app {

// Builds the world as a run would (every type registered) and prints it; returns the exit code.
int RunListSystemsCommand(std::ostream& out);

} // namespace lurch::app
