#pragma once
// Standard input, output and error closed when qzm starts (`qzm <&-` from a shell): the next file or
// pipe that qzm opens would take their number and be read or written as if it were the terminal.
namespace qzm {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, as daemons and shells do: a
// closed standard input is then an input that has ended, a closed output takes and drops everything.
void openClosedStandardDescriptors();

}  // namespace qzm
