#pragma once
// Our text format for music: reads a song file into an XM module.
//
//   # comment
//   title Menu theme
//   speed 6                     ticks per row
//   bpm 100
//   channels 6
//   instrument 1 pad 40         number, recipe (see Instruments.h), sample volume 0..64
//   drum k 4                    letter used on drum lines, instrument number [note, default C4]
//   order A B A C               the patterns in play order; the song loops to the first
//   pattern A 64                name, rows; then one line or more a channel:
//   3 1 16 40: E4 F4 A4 G4      channel, instrument (or "drums"), rows a token, [volume]: tokens
//
// Tokens: a note (C4, F#3, Bb2), "." holds what plays, "^" releases the note; on drum lines a
// drum letter or ".". A channel's tokens must fill the pattern exactly; a missing channel is silent.
#include <string>

#include "XmModule.h"

namespace zb::audio {

// Throws std::runtime_error naming the line on any mistake.
XmModule ParseSong(const std::string& text);

// Seconds the song plays before it starts again.
double SongSeconds(const XmModule& module);

}  // namespace zb::audio
