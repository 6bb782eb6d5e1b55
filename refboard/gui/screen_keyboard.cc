/*
 * Runs the on-screen keyboard as an embedded component. Resume shows it, SetPointer feeds it the
 * pointer, and FollowPointer turns presses and releases into key strokes and redraws. All state is
 * in g_keyboard, where the pointed-at and pressed keys are pointers into the present layout. Draw
 * paints the whole keyboard into a picture, which goes to the screen and is also what GetPixels
 * copies out.
 */
#include "refboard/gui/screen_keyboard.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/console/key_code.h"
#include "refboard/gui/key_caps.h"

namespace orvo::refboard {
namespace {

using Component = EmbeddedComponentProtocol;

constexpr uint32_t kAboveBottom = 16;

struct Origin {
  uint32_t x = 0;
  uint32_t y = 0;
};

struct Keyboard {
  Component protocol = {};
  PublishedProtocol published;
  EFI_GRAPHICS_OUTPUT_PROTOCOL* screen = nullptr;

  KeyLayout layout = KeyLayout::For(ComponentMode::kText);
  std::vector<Pixel> picture;
  // Kept as it was asked for. CurrentOrigin limits it at each use, so it adapts to a change of
  // screen or layout.
  std::optional<Origin> dragged_to;

  // Both point into layout.keys, so they must be cleared before the layout is replaced.
  const KeyCap* pointed_at = nullptr;
  const KeyCap* pressed = nullptr;
  bool button_down = false;
  bool shifted = false;
};

ModuleState<Keyboard> g_keyboard;

// At the bottom in the middle, until it is dragged elsewhere.
Origin CurrentOrigin() {
  const Keyboard& keyboard = *g_keyboard;
  if (keyboard.screen == nullptr) return {};
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *keyboard.screen->Mode->Info;
  // A subtraction that stops at zero, for a screen smaller than the keyboard.
  const auto less = [](uint32_t room, uint32_t taken) { return room - std::min(room, taken); };
  // The furthest origin at which the whole keyboard still fits. On a 1024 x 768 screen the 512 x
  // 152 text layout gives (512, 616), and the default place is then (256, 600).
  const Origin last{less(mode.HorizontalResolution, keyboard.layout.width),
                    less(mode.VerticalResolution, keyboard.layout.height)};
  const Origin wanted =
      keyboard.dragged_to.value_or(Origin{last.x / 2, less(last.y, kAboveBottom)});
  return {std::min(wanted.x, last.x), std::min(wanted.y, last.y)};
}

// Compares addresses, so the key must be the layout's own element and not a copy. Shift stays down
// while it is in force, wherever the pointer is.
CapLook LookOf(const KeyCap& key) {
  const Keyboard& keyboard = *g_keyboard;
  if (key.plain == kShiftKey && keyboard.shifted) return CapLook::kDown;
  if (&key != keyboard.pointed_at) return CapLook::kIdle;
  return &key == keyboard.pressed ? CapLook::kDown : CapLook::kPointedAt;
}

void Draw() {
  Keyboard& keyboard = *g_keyboard;
  const KeyLayout& layout = keyboard.layout;
  // The layout's size changes with the mode, so the picture is fitted to it before each drawing.
  keyboard.picture.resize(size_t{layout.width} * layout.height);
  layout.DrawGround(keyboard.picture);
  for (const KeyCap& key : layout.keys) {
    layout.DrawKey(keyboard.picture, key, LookOf(key), keyboard.shifted);
  }
  if (keyboard.screen == nullptr || keyboard.protocol.active == 0) return;
  const Origin origin = CurrentOrigin();
  // A delta of 0 tells Blt that the buffer's rows are exactly as wide as the rectangle.
  keyboard.screen->Blt(keyboard.screen, keyboard.picture.data(), EfiBltBufferToVideo, 0, 0,
                       origin.x, origin.y, layout.width, layout.height, 0);
}

void ForgetPointer() {
  g_keyboard->pointed_at = g_keyboard->pressed = nullptr;
  g_keyboard->button_down = g_keyboard->shifted = false;
}

// Shift holds for one key.
void Strike(const KeyCap& key) {
  // Shift is cleared before the key is looked at, so any key uses it up. Striking shift twice
  // switches it on and off again.
  const bool shifted = std::exchange(g_keyboard->shifted, false);
  if (key.plain == kShiftKey) {
    g_keyboard->shifted = !shifted;
  } else {
    TypeCharacter(shifted ? key.shifted : key.plain);
  }
}

void FollowPointer(const KeyCap* key, bool down) {
  Keyboard& keyboard = *g_keyboard;
  // Without a change of key or button there is nothing to redraw, which spares a full repaint for
  // each small movement.
  if (key == keyboard.pointed_at && down == keyboard.button_down) return;
  // Only the moment of pressing sets the key, so sliding onto another with the button held does
  // not choose that one.
  if (down && !keyboard.button_down) keyboard.pressed = key;
  // A key is struck on release, and only if the pointer is on the key where the press began. The
  // null test covers a release between keys, where both sides of the comparison can be null.
  if (!down && std::exchange(keyboard.pressed, nullptr) == key && key != nullptr) Strike(*key);
  keyboard.pointed_at = key;
  keyboard.button_down = down;
  Draw();
}

EFI_STATUS EFIAPI SetPointer(Component* self, PointerDeviceProtocol* pointer) {
  if (self->active == 0) return EFI_SUCCESS;
  int32_t x = 0;
  int32_t y = 0;
  int32_t wheel = 0;
  PointerButtons buttons = PointerButtons::kNone;
  // Without a pointer or a position the key stays null and the button counts as up, which drops a
  // press in progress without typing.
  const KeyCap* key = nullptr;
  if (pointer != nullptr && !Failed(pointer->GetPosition(pointer, &x, &y, &wheel))) {
    pointer->GetButtons(pointer, &buttons);
    const Origin origin = CurrentOrigin();
    // Left of or above the keyboard the difference wraps to a large unsigned number, which KeyAt
    // finds on no key.
    key = g_keyboard->layout.KeyAt(x - origin.x, y - origin.y);
  }
  // Any value other than the primary button alone counts as up.
  FollowPointer(key, buttons == PointerButtons::kPrimary);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Resume(Component* self) {
  // Set before drawing, as Draw leaves the screen alone while the component is inactive.
  self->active = 1;
  Draw();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Stop(Component* self) {
  self->active = 0;
  // Drops a half-made press and a pending shift, so neither is left over when the keyboard is
  // shown again.
  ForgetPointer();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Unregister(Component* self) {
  // Assigning a new vector lets go of the memory, which clear() would keep. Resume draws the
  // picture again.
  g_keyboard->picture = std::vector<Pixel>();
  g_keyboard->dragged_to.reset();
  return Stop(self);
}

EFI_STATUS EFIAPI SetMode(Component* self, ComponentMode mode) {
  if (mode == ComponentMode::kNone) return EFI_SUCCESS;
  // Must come before the layout is replaced, as the remembered keys point into the old one.
  ForgetPointer();
  g_keyboard->layout = KeyLayout::For(mode);
  if (self->active != 0) Draw();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetSize(Component*, uint32_t* width, uint32_t* height) {
  *width = g_keyboard->layout.width;
  *height = g_keyboard->layout.height;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetOrigin(Component*, uint32_t /*screen*/, uint32_t y, uint32_t x) {
  // Takes effect at the next drawing. The parameters come with y first, while Origin has x first.
  g_keyboard->dragged_to = {x, y};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetOrigin(Component*, uint32_t /*screen*/, uint32_t* y, uint32_t* x) {
  const Origin origin = CurrentOrigin();
  *x = origin.x;
  *y = origin.y;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetScreens(Component*, EFI_GRAPHICS_OUTPUT_PROTOCOL** screens, size_t count) {
  // Only the first screen is used. With none, drawing still fills the picture but nothing is
  // shown.
  g_keyboard->screen = count > 0 ? screens[0] : nullptr;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPixels(Component* self, Pixel** pixels) {
  // While the component is active the picture matches the layout, because both Resume and SetMode
  // redraw it. The caller's buffer must hold width x height pixels, as GetSize gives them.
  if (self->active == 0) return EFI_NOT_READY;
  std::ranges::copy(g_keyboard->picture, *pixels);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS StartScreenKeyboard() {
  Keyboard& keyboard = *g_keyboard;
  // It starts out of sight.
  keyboard.protocol = {.Start = Stop,
                       .Resume = Resume,
                       .Stop = Stop,
                       .SetMode = SetMode,
                       .GetSize = GetSize,
                       .SetOrigin = SetOrigin,
                       .GetOrigin = GetOrigin,
                       .SetPointer = SetPointer,
                       .Unregister = Unregister,
                       .SetScreens = SetScreens,
                       .GetPixels = GetPixels};
  // Published last, as others can call through the table from then on.
  return keyboard.published.Install(&keyboard.protocol);
}

}  // namespace orvo::refboard
