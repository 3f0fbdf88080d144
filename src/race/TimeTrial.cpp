/*
 * Ties a race to its ghost. The constructor looks up the saved ghost by an id made of the track's
 * file name, the car and a fingerprint of the track's contents, so a ghost recorded on a changed
 * track no longer matches. Each frame, AfterFrame passes the player's lap progress to the recorder
 * and, when a ghost was loaded, to its playback, which places the ghost car and yields the gap
 * that DrawGap shows. SaveGhost passes the recorder's best lap on when the race is left.
 */
#include "race/TimeTrial.h"

#include <iostream>

#include "actors/TGhostCar.h"
#include "platform/TextFile.h"
#include "shell/Game.h"
#include "track/GhostFile.h"
#include "track/RaceWorld.h"
#include "track/Records.h"

namespace zb {

namespace {

// Track files hold at most 8192 records of 128 bytes.
constexpr size_t kMaxTrackFileBytes = size_t{8192} * 128;

const FontSpec kGapFont{"Arial Black", 16, {255, 255, 255, 255}};
constexpr Colour kAheadColour{120, 230, 120, 255};
constexpr Colour kBehindColour{255, 120, 100, 255};
constexpr Colour kPlateColour{11, 17, 24, 190};
constexpr int kGapTop = 12, kGapPadding = 10;

// What the track is made of: a player's own track as it was compiled, a catalogue track as its file.
uint64_t TrackPrint(const Game& game) {
    // A player's own track is fingerprinted from its compiled items. Each field is written as four
    // bytes, lowest first, so the print does not depend on the host's byte order: 20 bytes an
    // item.
    if (const CustomTrack* custom = SelectedCustomTrack(game.catalogue)) {
        std::string bytes;
        for (const TTrackItem& item : custom->items)
            for (const int32_t field : {item.Y, item.X, item.Kind, item.Param1, item.Param2})
                for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(field) >> (8 * i)));
        return Fingerprint(bytes);
    }
    const auto bytes = ReadFileBounded(game.DataPath(SelectedTrack(game.catalogue).FileName), kMaxTrackFileBytes);
    // When ReadFileBounded returns nothing, the print is 0.
    return bytes ? Fingerprint(*bytes) : 0;
}

}  // namespace

GhostId SelectedGhostId(const Game& game) {
    return GhostId{RecordKey(SelectedTrack(game.catalogue).FileName), game.catalogue.CarIndex, TrackPrint(game)};
}

TimeTrial::TimeTrial(Game& game, RaceWorld& world) : game_(game), world_(world), id_(SelectedGhostId(game)) {
    if (auto ghost = LoadGhost(game.platform.workDir, id_, std::cerr)) playback_.emplace(std::move(*ghost));
    // The ghost car is built from the player only when a ghost was loaded and the world has a
    // player.
    if (playback_ && world.Player) car_ = game.OmegaSprite1.Create<TGhostCar>(*world.Player);
}

void TimeTrial::AfterFrame() {
    const RaceWorld& world = world_;
    if (!world.Player || world.PathCount == 0) return;
    const LapProgress progress = PlayerLapProgress(world);
    // The recorder sees every frame, ghost or not, so a first race on a track can still produce a
    // ghost to save.
    recorder_.Observe(progress, PlayerGhostFrame(world));
    if (!playback_) return;
    const std::optional<GhostFrame> shown = playback_->Observe(progress);
    if (car_) car_->Place(shown, world);
}

void TimeTrial::DrawGap(Canvas& canvas) const {
    const std::optional<int> gap = playback_ ? playback_->gap() : std::nullopt;
    if (!gap) return;
    FontSpec font = kGapFont;
    // A negative gap counts as the player being ahead.
    font.colour = *gap < 0 ? kAheadColour : kBehindColour;
    const std::string text = "GHOST " + GapText(*gap);
    const int width = canvas.textWidth(font, text);
    const int left = (kScreenWidth - width) / 2;
    // The plate reaches 10 past the centred text on each side and is one padding taller than a
    // line; the text sits half a padding below its top.
    canvas.fillRect(left - kGapPadding, kGapTop, width + 2 * kGapPadding, font.lineHeight() + kGapPadding, kPlateColour);
    canvas.drawText(font, left, kGapTop + kGapPadding / 2, text);
}

void TimeTrial::SaveGhost() {
    if (recorder_.best()) SaveGhostIfFaster(game_.platform.workDir, id_, *recorder_.best(), std::cerr);
}

}  // namespace zb
