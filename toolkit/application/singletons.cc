// The toolkit's singletons, which are made together and go together.
#include <memory>

#include "platform/runtime/module_state.h"
#include "toolkit/application/application.h"
#include "toolkit/application/control_timer_service.h"
#include "toolkit/application/deferred_call.h"
#include "toolkit/application/refresh_hold.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/input/focus_manager.h"
#include "toolkit/input/pointer_dispatcher.h"
#include "toolkit/motion/animation_table.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/render/screen.h"
#include "toolkit/render/screen_buffer.h"
#include "toolkit/text/font_table.h"
#include "toolkit/widgets/frame_pictures.h"

namespace orvo {
namespace {

struct Singletons {
  CGuiApplication application;
  CDeferredCallList deferred_calls;
  CControlTimerService timers{application};
  CAnimationTable animations{application};
  CScreenBuffer screen_buffer;
  CRedrawManager redraw{application};
  CFocusManager focus{application};
  CPointerDispatcher dispatcher{application, focus};
  CImageCache images;
  CFramePictures frames;
  GuiFontTable fonts;
  WatchList<RefreshHold> refresh_holds;
};

struct Toolkit {
  ~Toolkit() { Release(); }

  // The views go first: their owners may still use the singletons.
  void Release() {
    screen = nullptr;
    screen_view = nullptr;
    singletons.reset();
  }

  std::unique_ptr<Singletons> singletons;
  Ref<CViewNode> screen_view;
  CScreen* screen = nullptr;
};

ModuleState<Toolkit> g_toolkit;

// Every Instance call comes here, so it is made in place.
[[gnu::always_inline]] inline Singletons& The() {
  std::unique_ptr<Singletons>& singletons = g_toolkit->singletons;
  if (!singletons) singletons = std::make_unique<Singletons>();
  return *singletons;
}

}  // namespace

CGuiApplication& CGuiApplication::Instance() { return The().application; }
CDeferredCallList& CDeferredCallList::Instance() { return The().deferred_calls; }
CControlTimerService& CControlTimerService::Instance() { return The().timers; }
CAnimationTable& CAnimationTable::Instance() { return The().animations; }
CScreenBuffer& CScreenBuffer::Instance() { return The().screen_buffer; }
CRedrawManager& CRedrawManager::Instance() { return The().redraw; }
CFocusManager& CFocusManager::Instance() { return The().focus; }
CPointerDispatcher& CPointerDispatcher::Instance() { return The().dispatcher; }
CImageCache& CImageCache::Instance() { return The().images; }
CFramePictures& CFramePictures::Instance() { return The().frames; }
GuiFontTable& GuiFontTable::Instance() { return The().fonts; }
WatchList<RefreshHold>& RefreshHolds() { return The().refresh_holds; }

CScreen& CScreen::Instance() {
  Toolkit& toolkit = *g_toolkit;
  if (toolkit.screen == nullptr) {
    toolkit.screen_view = CViewNode::CreateRoot();
    toolkit.screen = &MakeViewObject<CScreen>(*toolkit.screen_view);
  }
  return *toolkit.screen;
}

void ReleaseToolkit() { g_toolkit->Release(); }

}  // namespace orvo
