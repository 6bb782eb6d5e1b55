// Unicode Collation for English. Patterns know '*' and '?', but no sets in brackets.
#pragma once

#include "platform/uefi/unicode_collation.h"

namespace orvo::test {

class FakeCollation {
 public:
  FakeCollation();

 private:
  EFI_UNICODE_COLLATION_PROTOCOL protocol_;
};

}  // namespace orvo::test
