// A forms package that has been checked once, and the view of one of its opcodes.
//
// The check notes where every scope begins and ends, so each step from an opcode (to the next one,
// past its scope, up to the opcode around it) takes constant time and cannot leave the package.
#pragma once

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/ifr.h"
#include "platform/uefi/pool.h"

namespace orvo {

class IfrScope;

// Valid for as long as its package is held. An empty one has no code, no data and no neighbours.
class IfrOpcode {
 public:
  IfrOpcode() = default;

  explicit operator bool() const { return node_ != nullptr; }
  friend bool operator==(IfrOpcode, IfrOpcode) = default;

  IfrCode code() const { return node_ ? IfrCode{node_->bytes[0]} : kNoIfrCode; }
  size_t length() const { return node_ ? node_->bytes[1] & kIfrLengthMask : 0; }
  bool opens_scope() const { return node_ && node_->scope_size != 0; }

  // What follows the header.
  ByteView data() const {
    return node_ ? ByteView(node_->bytes, length()).subspan(sizeof(EFI_IFR_OP_HEADER)) : ByteView();
  }

  // The start of the data as a T. Fields that the opcode is too short for are zero.
  template <Plain T>
  T As() const {
    T fields{};
    CopyBytes(WritableBytesOf(fields), data());
    return fields;
  }

  // The data that follows a T.
  template <Plain T>
  ByteView After() const {
    return Clip(data(), sizeof(T));
  }

  // The opcode that follows in the package, be that inside this one's scope.
  IfrOpcode Next() const { return node_ ? At(node_ + 1) : IfrOpcode(); }
  IfrOpcode AfterScope() const { return node_ ? At(node_ + node_->scope_size + 1) : IfrOpcode(); }

  // The opcode in whose scope this one stands.
  IfrOpcode Parent() const {
    return node_ && node_->to_parent != 0 ? IfrOpcode(node_ - node_->to_parent) : IfrOpcode();
  }

  // Every opcode in its scope, however deep, up to the END that closes it.
  IfrScope Scope() const;

  // How many opcodes lie from an earlier one of the same package up to this one.
  size_t CountFrom(IfrOpcode earlier) const { return node_ - earlier.node_; }

 private:
  friend class IfrPackage;

  struct Node {
    const uint8_t* bytes;  // Null in the node that ends the package.
    uint32_t to_parent;
    uint32_t scope_size;  // In opcodes, the closing END among them.
  };

  explicit IfrOpcode(const Node* node) : node_(node) {}
  static IfrOpcode At(const Node* node) { return IfrOpcode(node->bytes ? node : nullptr); }

  const Node* node_ = nullptr;
};

class IfrScope {
 public:
  struct Iterator {
    IfrOpcode operator*() const { return opcode; }
    void operator++() { opcode = opcode.Next(); }
    bool operator==(const Iterator&) const = default;

    IfrOpcode opcode;
  };

  IfrScope(IfrOpcode first, IfrOpcode end) : first_(first), end_(end) {}

  Iterator begin() const { return {first_}; }
  Iterator end() const { return {end_}; }

  // The first opcode with the code, if any.
  IfrOpcode Find(IfrCode code) const;

 private:
  IfrOpcode first_;
  IfrOpcode end_;
};

// Whether the opcode's data starts with an EFI_IFR_QUESTION_HEADER.
bool IsQuestion(IfrOpcode opcode);

// A counted reference: copies share the package, and the last one frees it.
class IfrPackage {
 public:
  IfrPackage() = default;
  IfrPackage(const IfrPackage& other);
  IfrPackage& operator=(IfrPackage other) noexcept;
  ~IfrPackage();

  // A copy of the package at the start of the bytes. Empty unless it is a forms package that starts
  // with a FORM_SET, and every opcode and scope up to that one's END lies inside it.
  static IfrPackage Check(ByteView bytes);

  explicit operator bool() const { return shared_ != nullptr; }

  // As its header gives it, the header included.
  size_t length() const { return shared_ ? shared_->bytes.size() : 0; }

  IfrOpcode formset() const;

  // Empty unless an opcode starts at that offset from the package's header.
  IfrOpcode OpcodeAt(size_t offset) const;

 private:
  using Node = IfrOpcode::Node;

  struct Shared {
    Buffer bytes;
    Buffer nodes;
    size_t references = 1;
  };

  std::span<Node> nodes() const;
  void LinkScopes();

  Shared* shared_ = nullptr;
};

}  // namespace orvo
