// Parsing a formset, evaluating every condition and searching the prompts grow with the questions,
// and no faster.
#include <benchmark/benchmark.h>

#include "forms/parse/parse.h"
#include "platform/protocols/setup_variable.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/ifr.h"
#include "setup_app/search/question_search.h"
#include "tests/bench/ratio.h"
#include "tests/support/engine.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/forms/forms_user.h"

namespace orvo::test {
namespace {

// Builds a synthetic formset with a chosen number of questions, hands it to a fake firmware and
// times the engine at 1,000 and at 10,000 questions. Both benchmarks report the quotient of the
// two times against a limit of 12: linear growth gives about 10, quadratic growth about 100. Each
// measurement has its own FakeFirmware, and the formset is built and added outside the timed work.
constexpr EFI_GUID kGuid = Guid("6E0A93D5-B27C-4184-9F68-C3D1A5E72B40");

class Opcodes {
 public:
  template <typename... Fields>
  void Add(IfrCode code, uint8_t scope, const Fields&... fields) {
    // The length covers the header and all the fields, and the scope bit is the top bit of the
    // same byte, so an opcode must stay below 128 bytes. An EQ_ID_VAL takes 2 + 4 = 6.
    out_.U8(code).U8((sizeof(EFI_IFR_OP_HEADER) + ... + sizeof(Fields)) | scope);
    (out_.Write(fields), ...);
  }
  void End(size_t count = 1) {
    while (count-- > 0) Add(EFI_IFR_END_OP, 0);
  }
  ByteView bytes() const { return out_.bytes(); }

 private:
  ByteWriter out_;
};

// The hardest case: one form and one condition hold all the questions, and each has a condition of
// its own on a question at the other end.
Bytes Formset(uint16_t questions, const EFI_GUID& guid = kGuid) {
  StringPackage prompts{"en-US"};
  Opcodes ifr;
  ifr.Add(EFI_IFR_FORM_SET_OP, kIfrScopeBit,
          EFI_IFR_FORM_SET{guid, 0, 0, 1, EFI_HII_PLATFORM_SETUP_FORMSET_GUID});
  // One byte of the store belongs to each checkbox, at offset i. "Big" is passed as an array of
  // four characters, so its closing zero is written as well.
  ifr.Add(EFI_IFR_VARSTORE_EFI_OP, 0, EFI_IFR_VARSTORE_EFI{1, kGuid, kStoredBootOnly, questions},
          "Big");
  ifr.Add(EFI_IFR_FORM_OP, kIfrScopeBit, EFI_IFR_FORM{1, 0});
  // This scope stays open through the whole loop, which puts every question under one condition on
  // the last of them.
  ifr.Add(EFI_IFR_GRAY_OUT_IF_OP, kIfrScopeBit);
  ifr.Add(EFI_IFR_EQ_ID_VAL_OP, 0, EFI_IFR_EQ_ID_VAL{questions, 0});
  for (uint16_t i = 0; i < questions; ++i) {
    const auto id = static_cast<uint16_t>(i + 1);
    // The prompts at i = 0, 100, 200 and so on contain "hundred", which makes 10 hits in 1,000
    // questions. SecondsToSearch relies on that count.
    prompts.texts[id] = i % 100 == 0 ? u"One setting in a hundred" : u"Just another setting";
    ifr.Add(EFI_IFR_SUPPRESS_IF_OP, kIfrScopeBit);
    // Of 1,000 questions the first looks at number 1,000 and the last at number 1. With an even
    // count no question refers to itself.
    ifr.Add(EFI_IFR_EQ_ID_VAL_OP, 0, EFI_IFR_EQ_ID_VAL{static_cast<uint16_t>(questions - i), 0});
    ifr.Add(EFI_IFR_CHECKBOX_OP, 0,
            EFI_IFR_CHECKBOX{{{id}, id, 1, i, 0}, EFI_IFR_CHECKBOX_DEFAULT});
    ifr.End();
  }
  // Closes the gray-out condition, the form and the formset, in that order.
  ifr.End(3);
  return MakePackageList(
      guid, {MakePackage(EFI_HII_PACKAGE_FORMS, ifr.bytes()), MakeStringPackage(prompts)});
}

double SecondsFor(uint16_t questions) {
  FakeFirmware firmware;
  StartEngine();
  const auto parse_and_evaluate = [] {
    ParseAllForms();
    benchmark::DoNotOptimize(LookAtEverything());
  };
  // What the board's own pages cost is no part of the growth.
  OpenForms();
  const double fixed = FastestSeconds(parse_and_evaluate, 25);
  firmware.hii.Add(Formset(questions));
  OpenForms();
  return FastestSeconds(parse_and_evaluate, 25) - fixed;
}

void FormsAreLinear(benchmark::State& state) {
  for (auto _ : state) {
    ReportRatio(
        "forms: parse and evaluate 10,000 questions / 1,000",
        FastestRatio([] { return SecondsFor(10'000); }, [] { return SecondsFor(1'000); }, 4),
        AtMost(12));
  }
}
// One iteration suffices, as FastestRatio repeats the work itself and each pass of the loop
// reports another row.
BENCHMARK(FormsAreLinear)->Iterations(1);

double SecondsToSearch(uint16_t questions) {
  FakeFirmware firmware;
  firmware.hii.Add(Formset(questions, MAIN_SETUP_FORMSET_GUID));
  StartEngine();
  OpenForms();
  // A search that missed prompts would look fast, so a wrong number of hits ends the run before
  // anything is timed.
  if (SearchQuestions(u"hundred").size() != questions / 100) std::abort();
  return FastestSeconds([] { benchmark::DoNotOptimize(SearchQuestions(u"hundred")); }, 100);
}

void SearchIsLinear(benchmark::State& state) {
  for (auto _ : state) {
    ReportRatio("search: 10,000 questions / 1,000",
                FastestRatio([] { return SecondsToSearch(10'000); },
                             [] { return SecondsToSearch(1'000); }, 4),
                AtMost(12));
  }
}
BENCHMARK(SearchIsLinear)->Iterations(1);

}  // namespace
}  // namespace orvo::test
