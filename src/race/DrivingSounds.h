#pragma once
// What a race sounds like from the player's seat, decided once a race frame from the cars:
// the player's engine rises in pitch and loudness with its speed, the nearest computer car's
// engine is heard more quietly as it comes close, the tyres screech while the car slides
// (heading and travel direction apart), grass rolls under a car off the road, and each new
// impact with an obstacle or a car thuds. With the sound switched off every voice is silent.
namespace zb {

struct Game;
struct RaceWorld;

class DrivingSounds {
public:
    // After the race frame's sprites have moved. Silent once the player has finished.
    void Frame(Game& game, const RaceWorld& world);
    // Every voice to silence (the race paused, left or over).
    void Silence(Game& game);

private:
    bool touching_ = false;
};

}  // namespace zb
