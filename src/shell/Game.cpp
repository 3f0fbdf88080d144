/*
 * Resolves game-data and work-file paths, plays sound and music only while the player's switches
 * allow, and keeps the score within its range.
 */
#include "shell/Game.h"

#include <algorithm>

namespace zb {

Game::Game(Platform p) : platform(std::move(p)) {}

Game::~Game() = default;

std::filesystem::path Game::DataPath(std::string_view gameName) const {
    std::string relative(gameName);
    // Backslashes become slashes, so a name a\b.trk resolves to dataRoot/a/b.trk on every
    // platform.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return platform.dataRoot / relative;
}

std::filesystem::path Game::WorkPath(std::string_view fileName) const { return platform.workDir / fileName; }

void Game::PlayEffect(std::string_view name) {
    if (SoundOn) platform.audio.playEffect(name);
}
void Game::PlayMusic(std::string_view name) {
    if (MusicOn) platform.audio.playMusic(name);
}
void Game::StopMusic(std::string_view name) { platform.audio.stopMusic(name); }
void Game::UnloadMusic(std::string_view name) { platform.audio.unloadMusic(name); }

void Game::AddScore(int points) {
    // The sum is taken in long long so that a large award cannot overflow int before the clamp to
    // 0..kMaxScore.
    const long long sum = static_cast<long long>(Score) + points;
    Score = static_cast<int>(std::clamp<long long>(sum, 0, kMaxScore));
}

}  // namespace zb
