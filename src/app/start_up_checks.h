#pragma once

#include <ostream>

#include "app/command_line.h"

namespace jubilora {

// What a user can get wrong on the command line is found before the first picture, not after a
// run of black screens. A drive folder that is missing or not a folder is an error
// (CommandLineError); a start-up diskette without picture sheets only draws a warning on
// `warnings`, since the machine runs on without them as it would with such a diskette.
void CheckDriveFolders(const CommandLine& options, std::ostream& warnings);

// Tries the files the run writes at its end (--screenshot, --wav) at once, so that one that cannot
// be written is a CommandLineError now rather than after the whole run. Nothing is made or
// changed: a file already there keeps its contents until the run replaces it with a whole one.
void CheckOutputFiles(const CommandLine& options);

// A printer device that is there must be a character device, not a FIFO, a folder or a regular
// file; one that is not there yet is a printer that is off line.
void CheckPrinterDevice(const CommandLine& options);

}  // namespace jubilora
