// write_seeds FOLDER: writes the seeds of each target into FOLDER/<target>/.
#include <fmt/format.h>

#include "foundation/files.h"
#include "fuzz/targets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "Usage: write_seeds FOLDER\n");
    // Status 2 tells wrong usage apart from success.
    return 2;
  }
  for (const orsel::fuzz::Target* target : orsel::fuzz::kTargets) {
    // Numbering restarts for each target, so the first seed of "bitmap" becomes FOLDER/bitmap/1.
    int number = 0;
    for (const orsel::Bytes& seed : orsel::fuzz::Seeds(*target)) {
      orsel::WriteBytesToFile(fmt::format("{}/{}/{}", argv[1], target->name, ++number), seed, {.createFolders = true});
    }
  }
}
