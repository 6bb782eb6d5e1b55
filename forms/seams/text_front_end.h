// What the forms engine needs of the text-mode setup application, should one exist.
#pragma once

#include "core/seams/seam.h"
#include "core/setup_data/records.h"

namespace orvo {

class TextFrontEnd {
 public:
  virtual ~TextFrontEnd() = default;

  virtual bool Exists() { return false; }
  virtual void Destroy() {}

  virtual void RequestRedraw() {}

  // Values were replaced behind its back: any edit ends, and all is drawn again.
  virtual void OnValuesReplaced() {}

  virtual void OnControlRefreshed(const ControlRecord&) {}
};

inline TextFrontEnd& TextMode() { return Seam<TextFrontEnd>::Get(); }

}  // namespace orvo
