/*
 * Picks the renderer for the game window from hints and the presence of a direct-rendering device,
 * and runs a probe only when those leave the choice open. The probe forks a child that opens a
 * hidden OpenGL window, reads the GL renderer name and reports through its exit status. The parent
 * polls for that status and kills the child after kProbeTimeout. Anything but a normal exit with
 * kHardwareExit counts as software. OpenGlDrawsInHardware keeps the first answer in a
 * function-local static.
 */
#include "platform/sdl/SdlRendererChoice.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

namespace zb {

namespace {

constexpr auto kProbeTimeout = std::chrono::seconds(3);
constexpr int kHardwareExit = 0;
constexpr int kSoftwareExit = 1;

// Substring match, so a name that merely contains one of the markers counts as a CPU rasteriser.
bool IsCpuRasteriser(std::string_view name) {
    for (const std::string_view marker : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name.find(marker) != std::string_view::npos) return true;
    return false;
}

// Runs in the child: opens a hidden OpenGL window and reads the GL renderer's name.
[[noreturn]] void ProbeAndExit() {
    // Starts as software, so every failed step below leaves that answer.
    int answer = kSoftwareExit;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        auto glGetString = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        constexpr unsigned kGlRenderer = 0x1F01;
        const auto* name = glGetString ? reinterpret_cast<const char*>(glGetString(kGlRenderer)) : nullptr;
        if (name && !IsCpuRasteriser(name)) answer = kHardwareExit;
    }
    _exit(answer);  // no clean-up: the parent's state must not be touched
}

bool ProbeInChild() {
    const pid_t child = fork();
    if (child == 0) ProbeAndExit();
    if (child < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + kProbeTimeout;
    int status = 0;
    // Polls every 2 ms; after the deadline the child is killed and then reaped, so it does not
    // linger as a zombie.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == kHardwareExit;
}

bool HasRenderDevice() {
    std::error_code error;
    // The error_code overload: a missing or unreadable /dev/dri gives no entries instead of
    // throwing, so the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}

}  // namespace

RendererKind ChooseRenderer(const RendererFacts& facts, const std::function<bool()>& drawsInHardware) {
    // A requested driver wins even when the video is headless or there is no GPU device.
    if (facts.driverRequested) return RendererKind::Requested;
    if (facts.headless || !facts.gpuDevicePresent) return RendererKind::Software;
    return drawsInHardware() ? RendererKind::Accelerated : RendererKind::Software;
}

RendererFacts ObserveRendererFacts() {
    RendererFacts facts;
    facts.driverRequested = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    const char* video = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    facts.headless = video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0);
    facts.gpuDevicePresent = HasRenderDevice();
    return facts;
}

bool OpenGlDrawsInHardware() {
    // A second window in the same process would fork a child sharing the first one's display
    // connection; the first answer holds for the whole process anyway.
    static const bool answer = !SDL_WasInit(SDL_INIT_VIDEO) && ProbeInChild();
    return answer;
}

}  // namespace zb
