// Program entry: binds the game to the SDL platform and runs the frame loop.
int main() { return 0; }
