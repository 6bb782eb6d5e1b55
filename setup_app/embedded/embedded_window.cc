#include "setup_app/embedded/embedded_window.h"

#include "platform/protocols/embedded_component.h"
#include "platform/uefi/protocol.h"
#include "setup_app/embedded/window_picture.h"
#include "setup_app/tree/session_state.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"
#include "toolkit/render/screen_buffer.h"
#include "toolkit/widgets/floating_window.h"

namespace orvo {
namespace {

class EmbeddedWindow final : public EmbeddedComponent {
 public:
  EmbeddedWindow() = default;
  EmbeddedWindow(const EmbeddedWindow&) = delete;
  EmbeddedWindow& operator=(const EmbeddedWindow&) = delete;
  ~EmbeddedWindow();

  Rect GetBounds() override;
  void MoveTo(Point origin) override { component->SetOrigin(component, 0, origin.y, origin.x); }
  void ReadPixels(MutableBytes pixels) override;

  bool IsActive() const { return component != nullptr && component->active != 0 && window; }
  bool Holds(Point point);

  EmbeddedComponentProtocol* component = nullptr;
  WeakRef<CFloatingWindow> window;
  WindowPicture picture;
  bool holds_pointer = false;
  // The field that had the window when a dialog hid it. Only that field brings it back.
  WeakRef<CViewNode> covered_field;
  bool covered = false;

  // What the component is given in place of the real ones.
  EFI_GRAPHICS_OUTPUT_PROTOCOL screen = {};
  EFI_GRAPHICS_OUTPUT_PROTOCOL* screens = &screen;
  PointerDeviceProtocol pointer = {};
};

SessionState<EmbeddedWindow> g_embedded;

template <typename... Arguments>
EFI_STATUS EFIAPI RefuseBlt(Arguments...) {
  return EFI_NOT_FOUND;
}

EmbeddedWindow::~EmbeddedWindow() {
  if (component == nullptr) return;
  if (const Ref<CFloatingWindow> removed = std::exchange(window, nullptr).get()) {
    CScreen::Instance().GetView().RemoveChild(removed->GetView());
  }
  // The component may draw as it stops, when this record is no longer to be had.
  screen.Blt = RefuseBlt;
  component->Stop(component);
  component->SetPointer(component, nullptr);
  component->Unregister(component);
  component->SetScreens(component, nullptr, 0);
}

// Empty when the component answers with nonsense.
Rect EmbeddedWindow::GetBounds() {
  constexpr uint32_t kLargest = 4096;
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  component->GetOrigin(component, 0, &y, &x);
  component->GetSize(component, &width, &height);
  if (std::max({x, y, width, height}) > kLargest) return {};
  return Rect::Of({static_cast<int>(x), static_cast<int>(y)},
                  {static_cast<int>(width), static_cast<int>(height)});
}

void EmbeddedWindow::ReadPixels(MutableBytes pixels) {
  auto* const room = reinterpret_cast<Pixel*>(pixels.data());
  Pixel* filled = room;
  if (Failed(component->GetPixels(component, &filled)) || filled == nullptr) return;
  if (!picture.Place(GetBounds())) return;
  picture.Fill(filled);
  CopyBytes(pixels, picture.bytes());
}

bool EmbeddedWindow::Holds(Point point) {
  if (!IsActive() || window->IsPressed()) return false;
  const Rect area = GetBounds();
  return area.Contains(point) && point.x != area.left && point.y != area.top;
}

// The virtual graphics output

EFI_GRAPHICS_OUTPUT_PROTOCOL& RealScreen() { return *CScreenBuffer::Instance().graphics(); }

EFI_STATUS EFIAPI VirtualGopQueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode, size_t* size,
                                      EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** information) {
  return RealScreen().QueryMode(&RealScreen(), mode, size, information);
}

EFI_STATUS EFIAPI VirtualGopSetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode) {
  return RealScreen().SetMode(&RealScreen(), mode);
}

EFI_STATUS EFIAPI VirtualGopBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL*, Pixel* buffer,
                                EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x,
                                size_t source_y, size_t destination_x, size_t destination_y,
                                size_t width, size_t height, size_t row_bytes) {
  EmbeddedWindow& embedded = *g_embedded;
  if (!embedded.window) return EFI_NOT_FOUND;
  const bool writes = operation == EfiBltBufferToVideo;
  if (writes) embedded.window->GetView().SetVisible(buffer != nullptr && embedded.IsActive());
  if (buffer == nullptr || (!writes && operation != EfiBltVideoToBltBuffer)) return EFI_SUCCESS;
  if (!embedded.picture.Place(embedded.GetBounds())) return EFI_OUT_OF_RESOURCES;

  const BltBuffer rectangle{
      buffer,   writes ? source_x : destination_x, writes ? source_y : destination_y, width, height,
      row_bytes};
  if (writes) {
    embedded.picture.WriteWindowRect(rectangle, destination_x, destination_y);
    embedded.window->SyncWithComponent(embedded.picture.bytes());
  } else {
    embedded.picture.ReadWindowRect(rectangle, source_x, source_y);
  }
  return EFI_SUCCESS;
}

// The virtual pointer

PointerDeviceProtocol& RealPointer() {
  return CGuiApplication::Instance().GetPointerSource()->device();
}

EFI_STATUS EFIAPI FilterPointerState(PointerDeviceProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  if (!g_embedded->IsActive()) return EFI_UNSUPPORTED;
  *x = *y = *z = 0;
  RealPointer().GetPosition(&RealPointer(), x, y, z);
  if (g_embedded->Holds({*x, *y})) return EFI_SUCCESS;
  *x = *y = *z = 0;
  return EFI_NOT_READY;
}

EFI_STATUS EFIAPI FilterPointerButtons(PointerDeviceProtocol* self, PointerButtons* buttons) {
  Point point;
  int32_t wheel = 0;
  *buttons = PointerButtons::kNone;
  const EFI_STATUS status = FilterPointerState(self, &point.x, &point.y, &wheel);
  return Failed(status) ? status : RealPointer().GetButtons(&RealPointer(), buttons);
}

EFI_STATUS SetupEmbeddedWindow() {
  EmbeddedWindow& embedded = *g_embedded;
  if (embedded.component != nullptr) return EFI_SUCCESS;
  if (CGuiApplication::Instance().GetPointerSource() == nullptr) return EFI_NOT_FOUND;
  EmbeddedComponentProtocol* component = nullptr;
  if (const EFI_STATUS status = LocateProtocol(component); Failed(status)) return status;

  embedded.component = component;
  embedded.screen = {VirtualGopQueryMode, VirtualGopSetMode, VirtualGopBlt, RealScreen().Mode};
  embedded.pointer = RealPointer();
  embedded.pointer.GetPosition = FilterPointerState;
  embedded.pointer.GetButtons = FilterPointerButtons;
  component->SetPointer(component, &embedded.pointer);
  component->SetScreens(component, &embedded.screens, 1);
  component->Start(component);

  auto& window = MakeViewObject<CFloatingWindow>(CScreen::Instance().GetView(), embedded);
  window.ApplyProperties({});
  window.GetView().SetVisible(false);
  embedded.window = &window;
  return EFI_SUCCESS;
}

void ResumeEmbeddedWindow() {
  EmbeddedWindow& embedded = *g_embedded;
  if (!embedded.IsActive()) embedded.component->Resume(embedded.component);
  if (!embedded.IsActive()) return;
  embedded.window->SyncWithComponent();
  embedded.window->GetView().SetVisible(true);
}

}  // namespace

EFI_STATUS ShowEmbeddedWindow(EmbeddedInputMode mode) {
  if (const EFI_STATUS status = SetupEmbeddedWindow(); Failed(status)) return status;
  EmbeddedComponentProtocol* component = g_embedded->component;
  if (mode != EmbeddedInputMode::kUnchanged) {
    const bool digits = mode == EmbeddedInputMode::kDecimal;
    component->SetMode(component, digits ? ComponentMode::kDigits : ComponentMode::kText);
  }
  // The field that asks now has the window, whatever was hidden before.
  g_embedded->covered = false;
  g_embedded->covered_field = nullptr;
  ResumeEmbeddedWindow();
  RaiseEmbeddedWindow();
  return EFI_SUCCESS;
}

void CloseEmbeddedWindow() {
  EmbeddedWindow& embedded = *g_embedded;
  if (!embedded.IsActive() || embedded.covered) return;
  embedded.component->Stop(embedded.component);
  embedded.component->SetMode(embedded.component, ComponentMode::kNone);
  embedded.window->GetView().SetVisible(false);
  embedded.holds_pointer = false;
}

void RaiseEmbeddedWindow() {
  if (g_embedded->IsActive()) g_embedded->window->GetView().RaiseSelf();
}

void CoverEmbeddedWindow() {
  EmbeddedWindow& embedded = *g_embedded;
  if (!embedded.IsActive() || embedded.covered) return;
  // The component keeps its mode, for the field that it comes back to.
  embedded.component->Stop(embedded.component);
  embedded.window->GetView().SetVisible(false);
  embedded.holds_pointer = false;
  embedded.covered = true;
  embedded.covered_field = CControl::FindFocusable(FocusQuery::kFocused);
}

void UncoverEmbeddedWindow() {
  EmbeddedWindow& embedded = *g_embedded;
  if (!std::exchange(embedded.covered, false)) return;
  CViewNode* field = std::exchange(embedded.covered_field, nullptr).get();
  if (field == nullptr || field != CControl::FindFocusable(FocusQuery::kFocused)) {
    embedded.component->SetMode(embedded.component, ComponentMode::kNone);
    return;
  }
  ResumeEmbeddedWindow();
  RaiseEmbeddedWindow();
}

bool IsPointInEmbeddedWindow(Point point) {
  EmbeddedWindow& embedded = *g_embedded;
  if (embedded.component == nullptr) return false;
  embedded.holds_pointer = embedded.Holds(point);
  embedded.component->SetPointer(embedded.component,
                                 embedded.holds_pointer ? &embedded.pointer : nullptr);
  return embedded.holds_pointer;
}

bool EmbeddedComponentHoldsPointer() { return g_embedded->holds_pointer; }

bool IsEmbeddedWindowPressed() { return g_embedded->window && g_embedded->window->IsPressed(); }

}  // namespace orvo
