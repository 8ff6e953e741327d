// Writes the demo character rigs and their atlas pictures into a content folder:
//   rig_generator <output-folder>
#include <cstdio>
#include <string>
#include <vector>

#include "RigMaker.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output-folder>\n", argv[0]);
        return 2;
    }
    std::vector<std::string> written;
    std::string error;
    if (!rigs::WriteAllRigs(argv[1], &written, &error))
    {
        std::fprintf(stderr, "[ERROR!] rig generator: %s\n", error.c_str());
        return 1;
    }
    std::printf("rig generator: %zu files under %s\n", written.size(), argv[1]);
    return 0;
}
