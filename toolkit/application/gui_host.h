// All that the toolkit needs of the application that it runs in.
#pragma once

#include <cstddef>

#include "core/seams/seam.h"
#include "toolkit/base/geometry.h"

namespace orvo {

// The base of whatever the application binds to a control. The toolkit only hands it back.
struct BoundRecord {};

// What the on-screen input window offers.
enum class EmbeddedInputMode : uint8_t { kUnchanged, kDecimal, kHexadecimal, kText };

// The key with which an edit field is reporting a text, for those who step it themselves.
enum class EditInputFlags : uint64_t { kNone = 0, kPlus = 0x1, kMinus = 0x2 };

class GuiHost {
 public:
  virtual ~GuiHost() = default;

  // Once in each turn of the main loop, in this order, and never in a nested loop.
  virtual void ShowRequestedPage() {}
  virtual void ApplyPackageNotifications() {}
  // At the end of a turn in which nothing came in and nothing was drawn: a little of what makes
  // later turns quicker, no more than a key may wait for.
  virtual void WorkWhileIdle() {}

  // The window of the on-screen input component. The pointer is the component's while it is in it.
  virtual bool IsPointInEmbeddedWindow(Point /*screen*/) { return false; }
  virtual void ShowEmbeddedWindow(EmbeddedInputMode /*mode*/) {}
  virtual void CloseEmbeddedWindow() {}
  virtual bool IsEmbeddedWindowPressed() { return false; }

  // Shows the box "Invalid Input Range" until it is closed, and then the record's page again.
  virtual void WarnOfInvalidRange(BoundRecord* /*record*/) {}
  virtual void WarnOfTooManyLines() {}

  // Whether the record's password field reports its whole text on Enter.
  virtual bool TakesPasswordText(const BoundRecord& /*record*/) { return false; }
  virtual void SetEditInputFlags(EditInputFlags /*flags*/) {}
};

inline GuiHost& Host() { return Seam<GuiHost>::Get(); }

}  // namespace orvo
