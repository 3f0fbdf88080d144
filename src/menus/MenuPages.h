#pragma once
// Set-up, tear-down and frame of each menu page.
#include <string>

namespace zb {

struct Game;

void EnterIntro(Game& game);
void LeaveIntro(Game& game);
void ProcessIntro(Game& game);

void EnterNameEntry(Game& game);
void LeaveNameEntry(Game& game);
void ProcessNameEntry(Game& game);
// "b_ok" and Enter: takes the name, saves the settings and opens the main menu.
void ConfirmName(Game& game);
// The greeting the scrolling text shows once a name is confirmed.
std::string GreetingText(const Game& game);

void EnterMainMenu(Game& game);
void LeaveMainMenu(Game& game);
void ProcessMainMenu(Game& game);

void EnterTrackChoice(Game& game);
void LeaveTrackChoice(Game& game);
void ProcessTrackChoice(Game& game);

void EnterCarChoice(Game& game);
void LeaveCarChoice(Game& game);
void ProcessCarChoice(Game& game);

void EnterOptions(Game& game);
void LeaveOptions(Game& game);
void ProcessOptions(Game& game);

void EnterHelp(Game& game);
void LeaveHelp(Game& game);
void ProcessHelp(Game& game);

void EnterExitGame(Game& game);
void LeaveExitGame(Game& game);
void ProcessExitGame(Game& game);
// Saves both files and closes the window; a failed save keeps the game open.
void QuitGame(Game& game);

}  // namespace zb
