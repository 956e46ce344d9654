// Start-up, the window, the message pump and presentation.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "archive/asset_files.h"
#include "platform/frame_pacing.h"
#include "platform/harness.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/picture_scaling.h"
#include "platform/png_writer.h"
#include "platform/quiet_stderr.h"
#include "platform/test_hooks.h"
#include "platform/window_icon.h"

namespace {

struct WindowSettings {
  std::string title;
  bool windowed = true;
  bool runWhenInactive = false;
  bool nearestFilter = true;
  bool logging = true;
  int iconResource = 0;
  int scale = 0;
};

struct CoreState {
  bool initialised = false;
  bool quit = false;
  bool windowActive = true;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Texture* upscaled = nullptr;  // the picture at a whole multiple, on its way to the window
  bool wholeMultiplesOnly = false;
  bool vsyncTrusted = false;
  DeadlinePacer pacer;
  VsyncWatch vsyncWatch;
  int64_t lastPresentEndNs = 0;
  bool vsyncForced = false;  // asked for by name: kept even when it misbehaves
  int presentedFrames = 0;
  int pumpsSincePresent = 0;
};

WindowSettings settings;
CoreState core;
bool headless = false;
void (*presentHook)(int) = nullptr;
void (*outsideQuitObserver)(PumpPosition) = nullptr;
PumpPosition scheduledQuit{-1, 0};
char lastError[512] = "";

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SleepUntil(int64_t deadlineNs) {
  const int64_t remaining = deadlineNs - NowNs();
  if (remaining > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
}

// The largest whole multiple of the picture whose window fits the display's usable area,
// title bar and borders included once a window shows them: a window taller than that opens
// with its title bar out of reach.
int LargestFittingScale(int atMost) {
  SDL_Rect usable;
  if (headless || !SDL_WasInit(SDL_INIT_VIDEO)) return atMost;
  const int display = core.window != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(core.window)) : 0;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return atMost;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (core.window != nullptr) SDL_GetWindowBordersSize(core.window, &top, &left, &bottom, &right);
  const int fit = std::min((usable.w - left - right) / kit::kScreenWidth, (usable.h - top - bottom) / kit::kScreenHeight);
  return std::clamp(fit, 1, std::max(1, atMost));
}

// Without a size asked for, the largest that fits, up to twice the picture.
int DefaultWindowScale() { return LargestFittingScale(2); }

// A size asked for that does not fit gives the largest that does, and says so once.
int WindowScaleToOpen(int asked) {
  if (asked <= 0) return DefaultWindowScale();
  const int fitting = LargestFittingScale(asked);
  if (fitting < asked) {
    std::fprintf(stderr, "vortane: a window %d times the picture does not fit this display; using %d times\n", asked,
                 fitting);
  }
  return fitting;
}

void ApplyWindowIcon() {
  if (core.window == nullptr || settings.iconResource == 0) return;
  uint32_t pixels[kWindowIconSize * kWindowIconSize];
  PaintWindowIcon(pixels);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kWindowIconSize, kWindowIconSize, 32,
                                                         kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(core.window, icon);
  SDL_FreeSurface(icon);
}

// Vertical sync is trusted only on a display that says it refreshes at 60 Hz, and only
// until the presents show otherwise; everywhere else a deadline paces the frames.
bool DisplayRefreshesAt60Hz() {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(core.window, &mode) != 0) return false;
  return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

void ChoosePacing() {
  const char* forced = std::getenv("VORTANE_PACING");
  SDL_RendererInfo info;
  const bool rendererSyncs = SDL_GetRendererInfo(core.renderer, &info) == 0 &&
                             (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  core.vsyncTrusted = rendererSyncs && DisplayRefreshesAt60Hz();
  if (forced != nullptr && std::strcmp(forced, "deadline") == 0) core.vsyncTrusted = false;
  if (forced != nullptr && std::strcmp(forced, "vsync") == 0) {
    core.vsyncTrusted = rendererSyncs;
    core.vsyncForced = true;
  }
  if (!core.vsyncTrusted) SDL_RenderSetVSync(core.renderer, 0);
}

// Without a display SDL falls back to drivers that draw nowhere. A window nobody can
// see is no window: only take one when it was asked for by name.
bool OnlyAnInvisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return invisible && (requested == nullptr || std::strcmp(requested, driver) != 0);
}

bool OpenWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    kit::SetError("cannot open a window: %s", SDL_GetError());
    return false;
  }
  if (OnlyAnInvisibleDisplay()) {
    kit::SetError("cannot open a window: no display found (use --headless to run without one)");
    return false;
  }
  const int scale = WindowScaleToOpen(settings.scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  core.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kit::kScreenWidth * scale, kit::kScreenHeight * scale, flags);
  if (core.window == nullptr) {
    kit::SetError("cannot open a window: %s", SDL_GetError());
    return false;
  }
  core.renderer = SDL_CreateRenderer(core.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (core.renderer == nullptr) core.renderer = SDL_CreateRenderer(core.window, -1, SDL_RENDERER_SOFTWARE);
  if (core.renderer == nullptr) {
    kit::SetError("cannot draw into the window: %s", SDL_GetError());
    return false;
  }
  core.texture = SDL_CreateTexture(core.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kit::kScreenWidth, kit::kScreenHeight);
  if (core.texture == nullptr) {
    kit::SetError("cannot make the screen texture: %s", SDL_GetError());
    return false;
  }
  ApplyWindowIcon();
  ChoosePacing();
  return true;
}

void CloseWindow() {
  if (core.upscaled != nullptr) SDL_DestroyTexture(core.upscaled);
  if (core.texture != nullptr) SDL_DestroyTexture(core.texture);
  if (core.renderer != nullptr) SDL_DestroyRenderer(core.renderer);
  if (core.window != nullptr) SDL_DestroyWindow(core.window);
  core.upscaled = nullptr;
  core.texture = nullptr;
  core.renderer = nullptr;
  core.window = nullptr;
}

void DrawBackBufferToRenderer() {
  const PixelView back = kit::BackBufferView();
  SDL_UpdateTexture(core.texture, nullptr, back.pixels, back.pitch * 4);
  SDL_SetRenderDrawColor(core.renderer, 0, 0, 0, 255);
  SDL_RenderClear(core.renderer);
  int outputWidth = 0;
  int outputHeight = 0;
  if (SDL_GetRendererOutputSize(core.renderer, &outputWidth, &outputHeight) != 0) return;
  const SDL_Rect placed = PlacePicture(outputWidth, outputHeight, core.wholeMultiplesOnly);
  DrawPlacedPicture(core.renderer, core.texture, core.upscaled, placed, settings.nearestFilter);
}

// Full screen shows whole-pixel multiples of the picture when at least twice its size fits
// the desktop; on a smaller desktop an even stretch fills more of it. A window is sized in
// whole multiples already.
void UseIntegerScalingWhereItFits() {
  SDL_DisplayMode desktop{};
  const int display = SDL_GetWindowDisplayIndex(core.window);
  const bool roomForTwice = display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0 &&
                            desktop.w >= 2 * kit::kScreenWidth && desktop.h >= 2 * kit::kScreenHeight;
  core.wholeMultiplesOnly = !settings.windowed && roomForTwice;
}

void PresentToWindow() {
  DrawBackBufferToRenderer();
  if (!core.vsyncTrusted) SleepUntil(NextFrameDeadline(core.pacer, NowNs()));
  const int64_t presentStart = NowNs();
  SDL_RenderPresent(core.renderer);
  const int64_t presentEnd = NowNs();
  const int64_t frameWork = core.lastPresentEndNs == 0 ? 0 : presentStart - core.lastPresentEndNs;
  core.lastPresentEndNs = presentEnd;
  if (core.vsyncTrusted && !core.vsyncForced && VsyncIsNot60Hz(core.vsyncWatch, presentEnd, frameWork)) {
    SDL_RenderSetVSync(core.renderer, 0);
    core.vsyncTrusted = false;
  }
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      core.quit = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      core.windowActive = false;
      kit::NoteFocusLost();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      core.windowActive = true;
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) core.quit = true;
  if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
  kit::HandleInputEvent(event);
}

void DrainEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// An inactive window holds the game still until it is active again or closed.
void WaitWhileInactive() {
  bool waited = false;
  while (!core.quit && !core.windowActive) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
    waited = true;
  }
  if (waited) core.pacer = DeadlinePacer{};
}

}  // namespace

namespace kit {

void SetError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(lastError, sizeof lastError, format, args);
  va_end(args);
}

}  // namespace kit

namespace {

// Sound outlives KitEnd (see EndSound): the audio subsystem and its device stay up from
// one KitInit to the next, and are only taken down when the next start wants the other
// driver (headless runs use SDL's dummy driver, windowed ones the real one).
struct AudioState {
  bool up = false;
  bool headless = false;
};
AudioState audio;

void QuitAllButAudio() { SDL_QuitSubSystem(SDL_INIT_EVERYTHING & ~SDL_INIT_AUDIO); }

// SDL turns SIGINT and SIGTERM into a quit that the next pump reports. Its handlers would
// also break off a write that is waiting (a trace into a pipe that is full), which then
// counts as a failed write; with them the write goes on and the run ends as for any quit.
void LetQuitSignalsResumeWrites() {
  for (const int quitSignal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    if (sigaction(quitSignal, nullptr, &action) != 0) continue;
    if (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN) continue;
    action.sa_flags |= SA_RESTART;
    sigaction(quitSignal, &action, nullptr);
  }
}

void StartAudio() {
  if (audio.up && audio.headless != headless) {
    kit::CloseSoundDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio.up = false;
  }
  if (!audio.up) {
    if (headless) {
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    } else {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    int started = -1;
    {
      const QuietStderr quiet;  // the sound libraries' own complaints; InitSound says it in one line
      started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (started != 0) {
      std::fprintf(stderr, "vortane: no sound (%s); playing without sound\n", SDL_GetError());
      return;
    }
    audio.up = true;
    audio.headless = headless;
  }
  kit::InitSound();
}

}  // namespace

int KitInit() {
  kit::RecordCall("KitInit", {});
  if (core.initialised) return 0;
  core = CoreState{};
  // A headless run takes its input from its script alone, as it has no keyboard either; a
  // pad on the machine must not change a scripted run.
  const Uint32 subsystems = headless ? SDL_INIT_EVENTS : SDL_INIT_EVENTS | SDL_INIT_JOYSTICK;
  if (SDL_Init(subsystems) != 0) {
    kit::SetError("cannot start SDL: %s", SDL_GetError());
    return -1;
  }
  LetQuitSignalsResumeWrites();
  if (!headless && !OpenWindow()) {
    CloseWindow();
    QuitAllButAudio();
    return -1;
  }
  StartAudio();
  kit::InitText();
  kit::InitInput();
  core.initialised = true;
  return 0;
}

int KitEnd() {
  kit::RecordCall("KitEnd", {});
  if (!core.initialised) return -1;
  kit::EndSound();
  kit::EndText();
  kit::EndInput();
  kit::ReleaseImages();
  assets::ResetAssetFiles();
  CloseWindow();
  QuitAllButAudio();
  core.initialised = false;
  return 0;
}

namespace {

bool ScheduledQuitIsDue(PumpPosition now) {
  if (scheduledQuit.frame < 0) return false;
  return now.frame > scheduledQuit.frame || (now.frame == scheduledQuit.frame && now.pump >= scheduledQuit.pump);
}

}  // namespace

int PumpMessages() {
  const bool quitBefore = core.quit;
  const PumpPosition now{core.presentedFrames, ++core.pumpsSincePresent};
  if (core.initialised) {
    DrainEvents();
    if (!settings.runWhenInactive && !headless) WaitWhileInactive();
  }
  if (ScheduledQuitIsDue(now)) core.quit = true;
  if (core.quit && !quitBefore && outsideQuitObserver != nullptr) outsideQuitObserver(now);
  return core.quit ? -1 : 0;
}

int SetWindowTitle(const char* title) {
  kit::RecordCall("SetWindowTitle", {}, title);
  settings.title = title ? title : "";
  if (core.window != nullptr) SDL_SetWindowTitle(core.window, settings.title.c_str());
  return 0;
}

int SetWindowIcon(int resourceNumber) {
  kit::RecordCall("SetWindowIcon", {double(resourceNumber)});
  settings.iconResource = resourceNumber;
  ApplyWindowIcon();
  return 0;
}

int ChangeWindowMode(int windowed) {
  kit::RecordCall("ChangeWindowMode", {double(windowed)});
  settings.windowed = windowed != 0;
  if (core.window != nullptr) {
    SDL_SetWindowFullscreen(core.window, settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UseIntegerScalingWhereItFits();
    core.pacer = DeadlinePacer{};
  }
  // A mode change loses every loaded picture, as on the machines the game was made for;
  // the game reloads them straight after.
  if (core.initialised) kit::ReleaseLoadedImages();
  return 0;
}

int SetKitLogging(int enabled) {
  kit::RecordCall("SetKitLogging", {double(enabled)});
  settings.logging = enabled != 0;
  return 0;
}

int SetRunWhenInactive(int keepRunning) {
  kit::RecordCall("SetRunWhenInactive", {double(keepRunning)});
  settings.runWhenInactive = keepRunning != 0;
  return 0;
}

int SetScaleFilter(int filter) {
  kit::RecordCall("SetScaleFilter", {double(filter)});
  settings.nearestFilter = filter == 0;
  return 0;
}

int PresentFrame() {
  kit::RecordCall("PresentFrame", {});
  if (core.renderer != nullptr) PresentToWindow();
  const int frameIndex = core.presentedFrames++;
  core.pumpsSincePresent = 0;
  if (presentHook != nullptr) presentHook(frameIndex);
  kit::DecodePendingEffects();
  return 0;
}

void KitSetHeadless(bool enabled) { headless = enabled; }
void KitSetWindowScale(int scale) {
  settings.scale = scale;
  if (core.window == nullptr || !settings.windowed) return;
  const int size = WindowScaleToOpen(scale);
  SDL_SetWindowSize(core.window, kit::kScreenWidth * size, kit::kScreenHeight * size);
  SDL_SetWindowPosition(core.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}
int KitLargestWindowScale(int atMost) { return LargestFittingScale(atMost); }
void KitSetPresentHook(void (*hook)(int)) { presentHook = hook; }
int KitPresentedFrameCount() { return core.presentedFrames; }
void KitRequestQuit() { core.quit = true; }
void KitSetOutsideQuitObserver(void (*observer)(PumpPosition)) { outsideQuitObserver = observer; }
void KitQuitAtPump(PumpPosition position) { scheduledQuit = position; }
const char* KitLastError() { return lastError; }

const uint32_t* KitBackBufferPixels() { return kit::BackBufferView().pixels; }

bool KitSaveBackBufferPng(const char* path) {
  const PixelView back = kit::BackBufferView();
  return WriteRgbPng(path, back.pixels, back.width, back.height, back.pitch);
}

void KitResizeWindow(int width, int height) {
  if (core.window != nullptr) SDL_SetWindowSize(core.window, width, height);
  DrainEvents();
}

bool KitReadWindowPicture(std::vector<uint32_t>& pixels, int* width, int* height) {
  if (core.renderer == nullptr) return false;
  DrawBackBufferToRenderer();
  int outputWidth = 0;
  int outputHeight = 0;
  if (SDL_GetRendererOutputSize(core.renderer, &outputWidth, &outputHeight) != 0) return false;
  pixels.assign(static_cast<size_t>(outputWidth) * outputHeight, 0);
  const int result = SDL_RenderReadPixels(core.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                          outputWidth * 4);
  *width = outputWidth;
  *height = outputHeight;
  return result == 0;
}
