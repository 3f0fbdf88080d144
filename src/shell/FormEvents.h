#pragma once
// The game object's life: start-up, showing, one frame, keys, shutdown.
namespace zb {

struct Game;

void FormCreate(Game& game);
void FormShow(Game& game);
void OmegaTimer1Timer(Game& game);  // one frame
// Key codes outside 0..255 are ignored.
void FormKeyDown(Game& game, int key);
void FormKeyUp(Game& game, int key);
void FormDestroy(Game& game);

void ResetScoreTable(Game& game);
// Marks the first TracksUnlocked tracks and CarsUnlocked cars of the catalogue as open.
void MarkUnlocked(Game& game);

}  // namespace zb
