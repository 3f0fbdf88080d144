// Keeps the SDL backend library non-empty while it grows.
