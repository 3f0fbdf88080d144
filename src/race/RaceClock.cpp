/*
 * Advances the race clocks by one hundredth per call, carrying hundredths into seconds and seconds
 * into minutes, and formats those clocks as text.
 */
#include "race/RaceClock.h"

#include <cstdio>

#include "actors/TEnemyCar.h"
#include "actors/TPlayer.h"
#include "shell/Game.h"

namespace zb {

// For example, 0:12:99 becomes 0:13:00, and 0:59:99 becomes 1:00:00.
void AddHundredth(int& hundredths, int& seconds, int& minutes) {
    if (hundredths + 1 <= 99) {
        ++hundredths;
    } else if (seconds + 1 <= 59) {
        ++seconds;
        hundredths = 0;
    } else {
        ++minutes;
        seconds = 0;
        hundredths = 0;
    }
}

std::string FormatRaceTime(int minutes, int seconds, int hundredths) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", minutes, seconds, hundredths);
    return text;
}

void RaceTimerTimer(RaceWorld& w) {
    if (!w.Player) return;
    TPlayer& player = *w.Player;
    // The player's lap clock advances only while LapClockRunning is set. Every race clock advances
    // on every tick, and enemy slots that hold no car are skipped.
    if (player.LapClockRunning) AddHundredth(player.LapTime);
    AddHundredth(player.RaceHundredths, player.RaceSeconds, player.RaceMinutes);
    for (int i = 0; i < w.EnemyCount; ++i) {
        TEnemyCar* car = w.EnemyCars[i];
        if (car) AddHundredth(car->RaceHundredths, car->RaceSeconds, car->RaceMinutes);
    }
}

}  // namespace zb
