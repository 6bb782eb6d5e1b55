// Where the value of each readout comes from, by the string id of its question's prompt. The ids
// are those of the board's forms.
#pragma once

#include <span>
#include <string_view>

#include "platform/protocols/board_readings.h"
#include "platform/uefi/hii.h"

namespace orvo {

struct DramReadoutEntry {
  EFI_STRING_ID prompt;
  uint16_t offset;  // Among the memory controller's registers.
  uint32_t mask;
  uint8_t shift;
  uint8_t further_shift_b = 0;  // For a register that has a field for each channel.
  uint8_t lowest = 0;           // The value for which the field holds 0.
};

inline constexpr DramReadoutEntry kDramReadouts[] = {
    {1981, 0x200, 0x1F, 0},        // tCL.
    {1983, 0x200, 0x1F, 8},        // tRCD.
    {1985, 0x200, 0x1F, 16},       // tRP.
    {1987, 0x200, 0x3F, 24},       // tRAS.
    {2027, 0x094, 0x1, 20, 0, 1},  // The command rate.
    {1989, 0x204, 0x7F, 0},        // tRC.
    {2066, 0x204, 0xF, 24},        // tRTP.
    {2068, 0x204, 0xF, 8},         // tRRD_S.
    {2074, 0x204, 0xF, 12},        // tRRD_L.
    {1991, 0x20C, 0xF, 8},         // tWTR_S.
    {2076, 0x20C, 0xF, 12},        // tWTR_L.
    {2064, 0x20C, 0x1F, 0},        // tCWL.
    {2070, 0x22C, 0x1F, 0},        // tWR.
    {2072, 0x204, 0x3F, 16},       // tFAW.
    {1993, 0x2A0, 0x7FF, 0, 16},   // tRFC.
    {2086, 0x218, 0x3, 30},       {2088, 0x218, 0xF, 24},  {2090, 0x218, 0xF, 16},
    {2092, 0x218, 0xF, 8},        {2094, 0x218, 0xF, 0},   {2096, 0x21C, 0xF, 28},
    {2098, 0x21C, 0xF, 24},       {2100, 0x21C, 0x1F, 16}, {2102, 0x21C, 0x1F, 8},
    {2129, 0x214, 0xF, 16},       {2131, 0x214, 0xF, 8},   {2133, 0x214, 0xF, 0},
    {2135, 0x20C, 0x7FF, 20},     {2127, 0x094, 0x1, 15},  {2137, 0x208, 0x3FF, 20},
    {2139, 0x208, 0xFFFF, 0},     {2141, 0x220, 0x3F, 8},  {2143, 0x220, 0xF, 0},
    {2145, 0x224, 0xFF, 24},      {2147, 0x224, 0xF, 8},   {2149, 0x224, 0x1F, 0},
    {2151, 0x228, 0xFF, 0, 8},    {2155, 0x22C, 0xFF, 24},
};

inline constexpr DramReadoutEntry kSmnReadouts[] = {
    {1981, 0x204, 0x3F, 0},   {1985, 0x208, 0x3F, 16},  {1987, 0x204, 0x7F, 8},
    {2104, 0x204, 0x3F, 16},  {2106, 0x204, 0x3F, 24},  {2074, 0x20C, 0x1F, 8},
    {2068, 0x20C, 0x1F, 0},   {2157, 0x208, 0xFF, 0},   {2159, 0x20C, 0x1F, 0},
    {2161, 0x20C, 0x1F, 8},   {2163, 0x210, 0x7F, 0},   {2165, 0x214, 0x1F, 8},
    {2167, 0x214, 0x7F, 16},  {2169, 0x218, 0x7F, 0},   {2171, 0x21C, 0xFFF, 20},
    {2173, 0x220, 0xF, 24},   {2175, 0x224, 0xF, 24},   {2177, 0x260, 0x7FF, 0},
    {2179, 0x260, 0x7FF, 11}, {2181, 0x260, 0x3FF, 22}, {2183, 0x214, 0x3F, 0},
    {2185, 0x20C, 0x1F, 24},  {2187, 0x228, 0x1F, 8},   {2189, 0x228, 0xF, 0},
    {2191, 0x224, 0xF, 16},   {2193, 0x224, 0xF, 8},    {2195, 0x224, 0xF, 0},
    {2197, 0x220, 0xF, 16},   {2199, 0x220, 0xF, 8},    {2201, 0x220, 0xF, 0},
    {2203, 0x254, 0x1F, 24},
};

struct Impedance {
  uint32_t code;
  std::u16string_view ohms;
};

inline constexpr Impedance kAddressImpedances[] = {
    {1, u"  120"}, {3, u"   60"}, {7, u"   40"}, {15, u"   30"}, {31, u"   24"}, {63, u"   20"},
};

inline constexpr Impedance kDataImpedances[] = {
    {1, u"  480"},   {4, u"  240"},   {5, u"  160"},   {12, u"  120"},  {13, u"   96"},
    {15, u"   80"},  {21, u"   68"},  {48, u"   60"},  {49, u" 53.3"},  {52, u"   48"},
    {53, u" 43.6"},  {112, u"   40"}, {113, u" 36.9"}, {116, u" 34.3"}, {117, u"   32"},
    {124, u"   30"}, {125, u" 28.2"}, {127, u" 26.7"},
};

struct DramMailboxEntry {
  EFI_STRING_ID prompt;
  uint32_t offset;  // For the indirect port.
  uint32_t mask;
  std::span<const Impedance> impedances;
};

inline constexpr DramMailboxEntry kDramMailboxes[] = {
    {2029, 0x3041, 0x3F, kAddressImpedances}, {2030, 0x209041, 0x3F, kAddressImpedances},
    {2031, 0x4041, 0x3F, kAddressImpedances}, {2032, 0x102041, 0x3F, kAddressImpedances},
    {2033, 0x10041, 0x7F, kDataImpedances},   {2034, 0x18041, 0x7F, kDataImpedances},
    {2035, 0x1B04D, 0xF, kDataImpedances},
};

struct VoltageSourceEntry {
  EFI_STRING_ID prompt;
  EFI_GUID supply;
};

inline constexpr VoltageSourceEntry kVoltageSources[] = {
    {1814, kCoreSupply},
    {1840, kSocSupply},
    {1913, kDramSupply},
    {1916, kChipsetSupply},
    {1919, kDramAuxiliarySupply},
    {1922, kPllSupply},
    {1926, kDramTerminationSupply},
    {1934, kFirstSpareSupply},
    {1936, kSecondSpareSupply},
};

}  // namespace orvo
