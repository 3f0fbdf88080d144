#pragma once
// Our synthesized instruments for the music modules, by name: pad, bell, lead, brass, bass,
// kick, snare, hat, openhat.
#include <optional>
#include <string_view>

#include "XmModule.h"

namespace zb::audio {

std::optional<XmInstrument> MakeInstrument(std::string_view name);

}  // namespace zb::audio
