// The picture sheet tool: packs a sheet file from its art sources (indexed PNG files and the
// manifest sheet.txt), unpacks a sheet file into PNG files, and draws a contact sheet of a
// sheet's images for review.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "sheet_packing.h"

namespace {

using jubilora::sheets::SheetError;

// Printed for a wrong argument count and for an unknown command; both exit with 2, while a failed
// run exits with 1.
constexpr const char* kUsage =
    "usage: sheettool pack FOLDER SHEET.HSL      pack FOLDER/sheet.txt and its PNG files\n"
    "       sheettool unpack SHEET.HSL FOLDER    write the images and a sheet.txt into FOLDER\n"
    "       sheettool contact SHEET.HSL OUT.png  draw the images with their numbers\n";

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  // Binary mode keeps newline translation from altering the bytes. An empty file opens normally
  // and gives an empty vector.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SheetError(path + ": cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Opening empties an existing file, so a failure after this point can leave it cut short.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Flushing first brings out errors still hidden in the buffer. A failed open is caught here too,
  // because the stream stays in its failed state through the write.
  if (!out.flush()) throw SheetError(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program name, so "sheettool pack art out.hsl" gives three entries: command, source,
  // destination.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 3) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string& command = args[0];
  try {
    if (command == "pack") {
      // Packing finishes before WriteFile opens the destination, so a refused sheet leaves an
      // earlier output file untouched.
      WriteFile(args[2], jubilora::sheets::PackSheet(args[1]));
    } else if (command == "unpack") {
      jubilora::sheets::UnpackSheet(ReadFile(args[1]), args[2]);
    } else if (command == "contact") {
      constexpr int kScale = 2;
      jubilora::sheets::WriteContactSheet(jubilora::sheets::SheetImages(ReadFile(args[1])), args[2],
                                          kScale);
    } else {
      std::cerr << kUsage;
      return 2;
    }
  } catch (const SheetError& error) {
    // args[1] is the source in all three commands, so the message names the input being worked on.
    std::cerr << "sheettool: " << args[1] << ": " << error.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "sheettool: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
