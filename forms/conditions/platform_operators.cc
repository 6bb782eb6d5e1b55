#include <optional>
#include <vector>

#include "forms/conditions/operators.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/regular_expression.h"
#include "platform/uefi/user_manager.h"

namespace orvo {
namespace {

using Value = ExpressionValue;

// The records of the profile of the user who is signed on, each a whole record.
std::vector<Buffer> CurrentUsersRecords(EFI_USER_MANAGER_PROTOCOL& users) {
  EFI_USER_PROFILE_HANDLE user = nullptr;
  if (Failed(users.Current(&users, &user))) return {};
  std::vector<Buffer> records;
  for (EFI_USER_INFO_HANDLE info = nullptr; !Failed(users.GetNextInfo(&users, user, &info));) {
    size_t size = 0;
    if (users.GetInfo(&users, user, info, nullptr, &size) != EFI_BUFFER_TOO_SMALL) continue;
    Buffer record = Buffer::Allocate(size);
    if (!record || Failed(users.GetInfo(&users, user, info,
                                        reinterpret_cast<EFI_USER_INFO*>(record.data()), &size)))
      continue;
    records.push_back(std::move(record));
  }
  return records;
}

bool GrantsSetupPermission(ByteView record, const EFI_GUID& permission) {
  ByteReader in(record);
  const auto header = in.Read<EFI_USER_INFO>();
  if (!in.ok() || header.InfoType != EFI_USER_INFO_ACCESS_POLICY_RECORD) return false;
  ByteView policy = Clip(record, sizeof(EFI_USER_INFO), header.InfoSize - sizeof(EFI_USER_INFO));
  while (!policy.empty()) {
    ByteReader entry(policy);
    const auto control = entry.Read<EFI_USER_INFO_ACCESS_CONTROL>();
    if (!entry.ok() || control.Size < sizeof(control) || control.Size > policy.size()) break;
    const auto granted = entry.Read<EFI_GUID>();
    if (control.Type == EFI_USER_INFO_ACCESS_SETUP && entry.ok() && granted == permission)
      return true;
    policy = Clip(policy, control.Size);
  }
  return false;
}

// A platform without user identification puts no user under any restriction.
Value Security(const EFI_GUID& permission) {
  auto* users = LocateProtocol<EFI_USER_MANAGER_PROTOCOL>();
  if (users == nullptr) return Value::Boolean(true);
  for (const Buffer& record : CurrentUsersRecords(*users)) {
    if (GrantsSetupPermission(record.view(), permission)) return Value::Boolean(true);
  }
  return Value::Boolean(false);
}

bool SupportsSyntax(EFI_REGULAR_EXPRESSION_PROTOCOL& matcher, const EFI_GUID& syntax) {
  size_t size = 0;
  if (matcher.GetInfo(&matcher, &size, nullptr) != EFI_BUFFER_TOO_SMALL) return false;
  // The size is the matcher's word: a list that the pool cannot hold is refused, not a halt.
  Buffer list = Buffer::Allocate(size);
  if (!list || Failed(matcher.GetInfo(&matcher, &size,
                                      reinterpret_cast<EFI_REGEX_SYNTAX_TYPE*>(list.data())))) {
    return false;
  }
  ByteReader in(Clip(list.view(), 0, size));
  while (in.remaining() >= sizeof(EFI_REGEX_SYNTAX_TYPE)) {
    if (in.Read<EFI_REGEX_SYNTAX_TYPE>() == syntax) return true;
  }
  return false;
}

// Undefined when no matcher of the platform knows the syntax, or an operand is no text.
Value Match2(const EFI_GUID& syntax, ValueStack& stack) {
  const Value text = stack.PopValue();
  const Value pattern = stack.PopValue();
  if (!text.IsString() || !pattern.IsString() || !text.text || !pattern.text) return Value();
  for (const EFI_HANDLE handle : HandlesWith<EFI_REGULAR_EXPRESSION_PROTOCOL>()) {
    auto* matcher = HandleProtocol<EFI_REGULAR_EXPRESSION_PROTOCOL>(handle);
    if (matcher == nullptr || !SupportsSyntax(*matcher, syntax)) continue;
    bool matched = false;
    EFI_REGEX_CAPTURE* captures = nullptr;
    size_t capture_count = 0;
    const EFI_STATUS status =
        matcher->MatchString(matcher, text.text->c_str(), pattern.text->c_str(), &syntax, &matched,
                             &captures, &capture_count);
    PoolPtr<EFI_REGEX_CAPTURE> owned(captures);
    return Failed(status) ? Value() : Value::Boolean(matched);
  }
  return Value();
}

}  // namespace

bool ApplyPlatformOperator(IfrOpcode opcode, ValueStack& stack) {
  std::optional<Value> result;
  if (opcode.code() == EFI_IFR_SECURITY_OP) result = Security(opcode.As<EFI_GUID>());
  if (opcode.code() == EFI_IFR_MATCH2_OP) result = Match2(opcode.As<EFI_GUID>(), stack);
  if (result) stack.PushValue(std::move(*result));
  return result.has_value();
}

}  // namespace orvo
