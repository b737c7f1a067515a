// assetgen: makes the game's resource folder, or review pictures of every sheet frame.
//   assetgen OUTPUT_FOLDER [FILE...]      (each FILE copied in as it is: the level packs)
//   assetgen --contact-sheet FOLDER
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/ResourceBuilder.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::strcmp(argv[1], "--contact-sheet") == 0)
      return assetgen::writeContactSheets(argv[2]) ? 0 : 1;
    if (argc >= 2 && argv[1][0] != '-')
      return assetgen::buildResources(argv[1], std::vector<std::string>(argv + 2, argv + argc)) ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: assetgen OUTPUT_FOLDER [FILE...] | assetgen --contact-sheet FOLDER\n");
  return 2;
}
