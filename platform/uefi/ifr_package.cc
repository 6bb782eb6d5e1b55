#include "platform/uefi/ifr_package.h"

#include <algorithm>

namespace orvo {
namespace {

bool IsQuestionCode(IfrCode code) {
  switch (code) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_CHECKBOX_OP:
    case EFI_IFR_NUMERIC_OP:
    case EFI_IFR_PASSWORD_OP:
    case EFI_IFR_ACTION_OP:
    case EFI_IFR_REF_OP:
    case EFI_IFR_DATE_OP:
    case EFI_IFR_TIME_OP:
    case EFI_IFR_STRING_OP:
    case EFI_IFR_ORDERED_LIST_OP:
      return true;
    default:
      return false;
  }
}

bool OpensScope(EFI_IFR_OP_HEADER header) {
  return (header.LengthAndScope & kIfrScopeBit) != 0 && header.OpCode != EFI_IFR_END_OP;
}

// The number of opcodes from the FORM_SET to its END; zero when they are not well formed.
size_t CountFormsetOpcodes(ByteView package) {
  ByteReader in(package, sizeof(EFI_HII_PACKAGE_HEADER));
  size_t count = 0;
  size_t depth = 0;
  do {
    const auto header = in.Read<EFI_IFR_OP_HEADER>();
    const size_t length = header.LengthAndScope & kIfrLengthMask;
    const size_t fixed = IsQuestionCode(header.OpCode) ? sizeof(EFI_IFR_QUESTION_HEADER) : 0;
    if (length < sizeof(header) + fixed) return 0;
    if (count++ == 0 && !(header.OpCode == EFI_IFR_FORM_SET_OP && OpensScope(header))) return 0;
    in.Skip(length - sizeof(header));
    if (OpensScope(header)) ++depth;
    if (header.OpCode == EFI_IFR_END_OP) --depth;
  } while (depth > 0);
  return in.ok() ? count : 0;
}

}  // namespace

IfrScope IfrOpcode::Scope() const {
  if (!opens_scope()) return {{}, {}};
  return {IfrOpcode(node_ + 1), IfrOpcode(node_ + node_->scope_size)};
}

IfrOpcode IfrScope::Find(IfrCode code) const {
  for (const IfrOpcode opcode : *this) {
    if (opcode.code() == code) return opcode;
  }
  return {};
}

bool IsQuestion(IfrOpcode opcode) { return IsQuestionCode(opcode.code()); }

IfrPackage::IfrPackage(const IfrPackage& other) : shared_(other.shared_) {
  if (shared_) ++shared_->references;
}

IfrPackage& IfrPackage::operator=(IfrPackage other) noexcept {
  std::swap(shared_, other.shared_);
  return *this;
}

IfrPackage::~IfrPackage() {
  if (shared_ && --shared_->references == 0) delete shared_;
}

IfrPackage IfrPackage::Check(ByteView bytes) {
  const auto header = ByteReader(bytes).Read<EFI_HII_PACKAGE_HEADER>();
  if (header.Type != EFI_HII_PACKAGE_FORMS || header.Length > bytes.size()) return {};
  bytes = bytes.first(header.Length);
  const size_t count = CountFormsetOpcodes(bytes);
  if (count == 0) return {};

  IfrPackage package;
  package.shared_ = new Shared{Buffer::CopyOf(bytes), Buffer::Allocate((count + 1) * sizeof(Node))};
  if (!package.shared_->bytes || !package.shared_->nodes) return {};
  package.LinkScopes();
  return package;
}

std::span<IfrPackage::Node> IfrPackage::nodes() const {
  if (!shared_) return {};
  return {reinterpret_cast<Node*>(shared_->nodes.data()), shared_->nodes.size() / sizeof(Node) - 1};
}

void IfrPackage::LinkScopes() {
  const uint8_t* bytes = shared_->bytes.data() + sizeof(EFI_HII_PACKAGE_HEADER);
  Node* open = nodes().data();
  for (Node& node : nodes()) {
    const EFI_IFR_OP_HEADER header{IfrCode{bytes[0]}, bytes[1]};
    node.bytes = bytes;
    node.to_parent = static_cast<uint32_t>(&node - open);
    if (OpensScope(header)) {
      open = &node;
    } else if (header.OpCode == EFI_IFR_END_OP) {
      open->scope_size = node.to_parent;
      open -= open->to_parent;
    }
    bytes += header.LengthAndScope & kIfrLengthMask;
  }
}

IfrOpcode IfrPackage::formset() const { return IfrOpcode(nodes().data()); }

IfrOpcode IfrPackage::OpcodeAt(size_t offset) const {
  if (offset >= length()) return {};
  const uint8_t* const bytes = shared_->bytes.data() + offset;
  const std::span<Node> all = nodes();
  const auto found = std::partition_point(all.begin(), all.end(),
                                          [bytes](const Node& node) { return node.bytes < bytes; });
  return found != all.end() && found->bytes == bytes ? IfrOpcode(&*found) : IfrOpcode();
}

}  // namespace orvo
