#pragma once
// Which renderer the game window draws with. OpenGL only pays where a GPU draws it: Mesa's
// rasteriser on the CPU is slower than SDL's own software renderer, and once loaded it stays
// in the process (a hundred megabytes and more, with its threads). So the choice is made
// before any OpenGL context exists in the game's process.
#include <functional>

namespace zb {

enum class RendererKind {
    Requested,    // SDL_RENDER_DRIVER names one: SDL opens that
    Accelerated,  // a GPU draws OpenGL
    Software,     // SDL's software renderer into a plain framebuffer
};

struct RendererFacts {
    bool driverRequested = false;  // SDL_RENDER_DRIVER is set
    bool headless = false;         // offscreen or dummy video: nothing to show, nothing to accelerate
    bool gpuDevicePresent = false; // the kernel offers a direct-rendering device
};

// The rules, apart from how the facts are found. `drawsInHardware` is asked only when needed
// (it may start a process).
RendererKind ChooseRenderer(const RendererFacts& facts, const std::function<bool()>& drawsInHardware);

// The facts about this machine and process; call before the video subsystem starts.
RendererFacts ObserveRendererFacts();

// Opens OpenGL in a short-lived child process and asks who draws it: true when a GPU does.
// False when the child fails, hangs (it is stopped after a few seconds) or finds a rasteriser
// on the CPU. Asked once per process; later calls repeat the first answer.
bool OpenGlDrawsInHardware();

}  // namespace zb
