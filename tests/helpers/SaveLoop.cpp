// zb_save_loop FILE LINE...: saves the lines to FILE the way the game saves its settings, over
// and over until the process is killed. The save tests start two of these and kill them.
#include <string>
#include <vector>

#include "platform/TextFile.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::filesystem::path file = argv[1];
    const std::vector<std::string> lines(argv + 2, argv + argc);
    for (;;) zb::WriteLinesReplacing(file, lines);
}
