// Turns a song file (our text format, see SongText.h) into an XM module.
//
// usage: zb_make_music <song.txt> <out.xm>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "SongText.h"

// Exit codes: 2 for a wrong argument count, 1 when reading, parsing or writing fails, 0 on
// success; every failure message names the song file.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zb_make_music <song.txt> <out.xm>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error("cannot read the song file");
        // Reads the whole song file into one string through stream-buffer iterators, so no length
        // has to be known beforehand.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const zb::audio::XmModule module = zb::audio::ParseSong(text);
        std::ofstream out(argv[2], std::ios::binary);
        out << zb::audio::WriteXm(module);
        // The stream is checked once, after the write, so a failed open of the output and a failed
        // write end in the same error.
        if (!out) throw std::runtime_error("cannot write the module");
    } catch (const std::exception& e) {
        std::cerr << "zb_make_music: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
