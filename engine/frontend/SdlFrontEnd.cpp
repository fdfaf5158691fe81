/*
 * Draws the engine's screen into a texture of the screen's size, then copies it scaled to a window
 * or keeps it for reading back. Open makes the renderer, the texture and the painter, then
 * connects media and sound. Each frame, PumpEvents passes SDL's events to the input service and
 * the engine, and Present paints the scenes into the texture, which ReadPixels and SaveScreenshot
 * read later. The renderer's target is switched to that texture for painting and reading, and set
 * back afterwards.
 */
#include "engine/frontend/SdlFrontEnd.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/HeapPolicy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/device/Application.h"
#include "engine/frontend/MediaBackends.h"
#include "engine/frontend/PngWriter.h"
#include "engine/frontend/SceneDrawer.h"

namespace engine {
namespace {

// The part of the desktop a new window may take.
constexpr float kDesktopShare = 0.9f;

// Appends SDL's last error, so call it right after the call that failed, before another SDL call
// can replace the message.
void LogSdl(const std::string& what) {
  Log::Error("[SdlFrontEnd] " + what + ": " + SDL_GetError());
}

// The OpenGL renderer's rasteriser when it runs on the CPU (Mesa's llvmpipe,
// softpipe, swrast: a desktop without a GPU, Xvfb), else empty. Drawing
// through it costs several times what SDL's own software renderer does.
std::string CpuRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // The prefix matches the OpenGL ES renderers' names as well. glGetString needs a current
  // context, so without one nothing can be asked.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0 ||
      !SDL_GL_GetCurrentContext())
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up through SDL at run time, so this code needs no link to an OpenGL library; the result
  // may be null.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  if (!name) return {};
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (text.find(cpu) != std::string::npos) return text;
  return {};
}

}  // namespace

SdlFrontEnd::SdlFrontEnd(SdlFrontEndOptions options) : options_(std::move(options)) {}

// Also cleans up after an Open that stopped halfway, hence a check before each step. Users go
// before what they use: the painter and the texture before the renderer, and the renderer before
// its surface or window.
SdlFrontEnd::~SdlFrontEnd() {
  if (painter_) MediaBackends::Uninstall();
  // Another output may have been installed since; that one is left in place.
  if (audio_ && AudioOutput::installed() == audio_.get()) AudioOutput::Install(nullptr);
  audio_.reset();
  painter_.reset();  // its fonts and textures first
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) {
    SDL_DestroyWindow(window_);
    Application::SetWindowFrontEnd(false);
  }
  if (ttfStarted_) TTF_Quit();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

bool SdlFrontEnd::Open() {
  if (renderer_) return true;
  const int width = Screen::width(), height = Screen::height();
  if (options_.softwareRenderer) {
    // The hints count when a renderer is created, so they are set before either branch below.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Else SDL may still draw the window's pixels through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (options_.window) {
    if (!OpenWindow(width, height)) return false;
  } else {
    // A software renderer on a surface needs no video driver at all.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // The surface can stay at 1x1 because frames are painted into target_, which has the screen's
    // full size.
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
      LogSdl("Cannot make an offscreen renderer");
      return false;
    }
  }
  if (TTF_Init() != 0) {
    Log::Error(std::string("[SdlFrontEnd] Cannot start SDL_ttf: ") + TTF_GetError());
    return false;
  }
  ttfStarted_ = true;
  if (!EnsureTarget(width, height)) return false;
  painter_ = std::make_unique<SdlPainter>(renderer_);
  if (window_) Application::SetWindowFrontEnd(true);
  MediaBackends::Install(window_, window_ && options_.audio);
  // Sound leaves the speakers only with a window; offscreen pictures stay silent.
  if (window_ && options_.audio) {
    audio_ = std::make_unique<SdlAudioOutput>();
    // A missing audio device does not fail Open: the output is dropped and the window runs without
    // sound.
    if (audio_->Open())
      AudioOutput::Install(audio_.get());
    else
      audio_.reset();
  }
  return true;
}

bool SdlFrontEnd::OpenWindow(int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogSdl("Cannot start SDL video");
    return false;
  }
  videoStarted_ = true;
  SDL_Rect desktop{0, 0, width, height};
  // Without the desktop's bounds the screen's own size stands in, which makes the scale 0.9: a
  // 640x480 screen gets a 576x432 window.
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop = {0, 0, width, height};
  // One scale for both sides keeps the screen's shape, and the 1.0 keeps it from being enlarged. A
  // 1920x1080 screen on a desktop with 1920x1040 usable gives min(1, 0.9, 0.867), so a 1664x936
  // window.
  float scale =
      std::min({1.0f, kDesktopShare * desktop.w / width, kDesktopShare * desktop.h / height});
  int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_SHOWN);
  if (!window_) {
    LogSdl("Cannot open a window");
    return false;
  }
  // Each frame is painted into a texture first, so the renderer has to support texture targets.
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  // A renderer named in the hint, by Open or from outside, is kept even if it draws on the CPU.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  std::string cpu = renderer_ && !(chosen && *chosen) ? CpuRasteriser(renderer_) : "";
  if (!cpu.empty()) {
    // Unless a renderer was asked for, SDL's software one draws into the
    // window's own pixels instead.
    SDL_DestroyRenderer(renderer_);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    Log::Info("[SdlFrontEnd] OpenGL draws on the CPU here (" + cpu +
              "): SDL's software renderer is used");
  }
  // Reached when either attempt above failed; it asks for neither vsync nor texture targets.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    LogSdl("Cannot make a renderer");
    return false;
  }
  SDL_RendererInfo info;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // Taken from the renderer that was made, since it may lack the vsync that was asked for.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info("[SdlFrontEnd] " + std::to_string(w) + "x" + std::to_string(h) + " window (" +
              driver + "), " + info.name + " renderer" + (vsync_ ? " with vsync" : ""));
  }
  if (driver == "offscreen" || driver == "dummy")
    Log::Warning("[SdlFrontEnd] No display: the window is not shown (SDL video driver " + driver +
                 ")");
  return true;
}

// Makes the frame texture again only when there is none or the screen's size changed. If creation
// fails, target_ is left null, so the next call tries again.
bool SdlFrontEnd::EnsureTarget(int width, int height) {
  if (target_ && width == targetWidth_ && height == targetHeight_) return true;
  if (target_) SDL_DestroyTexture(target_);
  // ARGB8888, the pictures' format too: SDL copies them without converting.
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                              height);
  if (!target_) {
    LogSdl("Cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " frame");
    return false;
  }
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  // The frame covers the window whole: copied, not blended over it.
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  targetWidth_ = width;
  targetHeight_ = height;
  // The new texture holds no picture yet, so ReadPixels returns nothing until the next Present.
  presented_ = false;
  if (window_) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // The mouse reports window pixels while the game works in screen pixels, so input needs both
    // sizes, for example 1664x936 and 1920x1080.
    input_.SetSizes({static_cast<float>(w), static_cast<float>(h)},
                    {static_cast<float>(width), static_cast<float>(height)});
  }
  return true;
}

// Returns false once closing is asked for. Without a window there is nothing to close, so it
// returns true.
bool SdlFrontEnd::PumpEvents() {
  if (!window_) return true;
  bool close = false;
  // With no engine running the queue is still emptied, and only quit and close events matter.
  InputService* input = Engine::HasCurrent() ? &Engine::Current().Service<InputService>() : nullptr;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) WindowEvent(e.window);
    // Handle comes first in the condition so that it still runs for events queued after a close.
    if (input)
      close = input_.Handle(e, *input) || close;
    else
      close = close || e.type == SDL_QUIT ||
              (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
  }
  if (input) input_.EndOfEvents(*input);
  return !close;
}

void SdlFrontEnd::WindowEvent(const SDL_WindowEvent& e) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine.SetApplicationFocused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      engine.SetApplicationFocused(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      engine.SetApplicationPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      engine.SetApplicationPaused(false);
      break;
    default:
      break;
  }
}

// Reads the screen's size anew each frame, so a change of resolution takes effect at the next
// Present.
void SdlFrontEnd::Present() {
  if (!renderer_) return;
  const int width = Screen::width(), height = Screen::height();
  if (!EnsureTarget(width, height)) return;
  SDL_SetRenderTarget(renderer_, target_);
  // The painter hears of changed scenes before it paints the first frame of the new ones.
  const bool changed = NoteScenes();
  painter_->Paint(SceneDrawer::Build({static_cast<float>(width), static_cast<float>(height)}),
                  height);
  // What the old scenes held and the pictures they left past the cap are freed now.
  if (changed) HeapPolicy::GiveBack();
  // The window has to be the target again before the copy, or the texture would be copied onto
  // itself.
  SDL_SetRenderTarget(renderer_, nullptr);
  presented_ = true;
  // Offscreen the frame is finished here and waits in target_ for ReadPixels.
  if (!window_) return;
  SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

// Compares counts, then handles place by place: {1, 2} against {1, 3} is a change, and so is {2,
// 1}. The list starts empty, so the first frame with a scene loaded counts as a change too.
bool SdlFrontEnd::NoteScenes() {
  const int count = SceneManager::sceneCount();
  auto handle = [](int i) { return SceneManager::GetSceneAt(i)->handle(); };
  bool same = static_cast<int>(sceneHandles_.size()) == count;
  for (int i = 0; same && i < count; ++i) same = sceneHandles_[i] == handle(i);
  if (same) return false;
  sceneHandles_.clear();
  for (int i = 0; i < count; ++i) sceneHandles_.push_back(handle(i));
  painter_->ScenesChanged();
  return true;
}

TextureData SdlFrontEnd::ReadPixels() {
  TextureData out;
  if (!presented_) return out;
  out.width = targetWidth_;
  out.height = targetHeight_;
  // Four bytes a pixel: 320x240 needs 307200. The cast comes first so that the product is not
  // computed in int.
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  SDL_SetRenderTarget(renderer_, target_);
  // SDL reads from the current target and converts to bytes in the order R, G, B, A, whatever the
  // machine's byte order.
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                out.width * 4);
  // Restored before the result is checked, so a failed read does not leave the texture as the
  // target.
  SDL_SetRenderTarget(renderer_, nullptr);
  if (rc != 0) {
    LogSdl("Cannot read the frame back");
    return {};
  }
  return out;
}

// Writes no file when ReadPixels returns nothing, and reports success only once the PNG is
// written.
bool SdlFrontEnd::SaveScreenshot(const std::string& path) {
  TextureData frame = ReadPixels();
  if (frame.rgba.empty()) {
    Log::Error("[SdlFrontEnd] No frame drawn yet for the screenshot " + path);
    return false;
  }
  if (!PngWriter::Write(path, frame.width, frame.height, frame.rgba)) return false;
  Log::Info("[SdlFrontEnd] Screenshot saved to " + path);
  return true;
}

}  // namespace engine
