#include "core/strings/hii_strings.h"

#include "core/engine/engine_state.h"
#include "core/strings/glyphs.h"
#include "core/strings/hii_protocols.h"
#include "core/strings/languages.h"
#include "core/strings/package_edit.h"
#include "core/strings/version_strings.h"
#include "platform/protocols/firmware_information.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/protocol.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"
#include "tests/support/hii_packages.h"

namespace orvo::test {
namespace {

constexpr EFI_GUID kPackage = Guid("2C9E5B71-06AD-4F38-B1C4-7D53E8A0F926");
constexpr EFI_STRING_ID kVersionLine = StringId(Text::kVersionLine);
constexpr EFI_STRING_ID kGreeting = 10;
constexpr EFI_STRING_ID kUntranslated = 11;
constexpr EFI_STRING_ID kOnlyFrench = 12;
constexpr EFI_STRING_ID kLong = 13;

class HiiStringsTest : public FirmwareTest {
 protected:
  HiiStringsTest() {
    const StringPackage french = {
        "fr-FR",
        {{1, u"Français"}, {kVersionLine, u"v1"}, {kGreeting, u"Salut"}, {kOnlyFrench, u"Oui"}}};
    const StringPackage english = {
        "en-US",
        {{1, u"English"},
         {kVersionLine, u"Version %x.%02x.%04x. Copyright (C) %04x ORVO"},
         {kGreeting, u"Hello"},
         {kUntranslated, u"Boot"},
         {kLong, std::u16string(1000, u'x')}}};
    package = firmware.hii.Add(
        MakePackageList(kPackage, {MakeStringPackage(french), MakeStringPackage(english)}));
    Engine().OwnHiiHandle = package;
    firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime, BytesOf("en-US;fr-FR;ja-JP"));
  }

  EFI_HII_HANDLE package;
};

TEST_F(HiiStringsTest, WithoutAPlatformLanguageStringsAreEnglish) {
  EXPECT_EQ(TextOf(package, kGreeting), u"Hello");
  EXPECT_EQ(TextOf(reinterpret_cast<EFI_HII_HANDLE>(UINTPTR_MAX), kGreeting), u"Hello");
  EXPECT_EQ(TextOf(package, kLong).size(), 1000);
  EXPECT_EQ(StringById(package, 99), std::nullopt);
}

TEST_F(HiiStringsTest, TheNearestLanguageThatHasTheStringServes) {
  firmware.variables.Set(kPlatformLang, kStoredRuntime, BytesOf("FR-ca"));
  EXPECT_EQ(TextOf(package, kGreeting), u"Salut");
  EXPECT_EQ(TextOf(package, kUntranslated), u"Boot");
  EXPECT_EQ(StringById(package, kGreeting, "en"), u"Hello");
  EXPECT_EQ(StringById(package, kGreeting, "ja-JP"), u"Salut");
  SetCurrentLanguage("ja-JP");
  EXPECT_EQ(TextOf(package, kGreeting), u"Hello");
  EXPECT_EQ(TextOf(package, kOnlyFrench), u"Oui");
}

TEST_F(HiiStringsTest, AnEndlessPlatformLanguageDoesNoHarm) {
  firmware.variables.Set(kPlatformLang, kStoredRuntime, Bytes(500, '-'));
  EXPECT_EQ(TextOf(package, kGreeting), u"Hello");
}

TEST_F(HiiStringsTest, LanguagesNameThemselvesInEveryLanguageOnceAsked) {
  LoadLanguageList();
  ASSERT_EQ(Languages().size(), 3);
  EXPECT_EQ(firmware.faults.calls(Service::kNewString), 0);
  const EFI_STRING_ID id = DisplayNameId(1);
  EXPECT_EQ(firmware.hii.String(package, id, "en-US"), u"Français");
  EXPECT_EQ(firmware.hii.String(package, id, "fr-FR"), u"Français");
  LoadLanguageList();
  EXPECT_EQ(DisplayNameId(1), id);
  EXPECT_EQ(firmware.faults.calls(Service::kNewString), 1);

  // Another list names its own languages.
  firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime, BytesOf("fr-FR;en-US"));
  LoadLanguageList();
  EXPECT_EQ(firmware.hii.String(package, DisplayNameId(1), "fr-FR"), u"English");
  EXPECT_EQ(DisplayNameId(2), kNoString);
}

TEST_F(HiiStringsTest, SettingAStringTouchesOneLanguage) {
  EXPECT_EQ(SetHiiString(package, kGreeting, "fr", u"Bonjour"), kGreeting);
  EXPECT_EQ(firmware.hii.String(package, kGreeting, "fr-FR"), u"Bonjour");
  EXPECT_EQ(firmware.hii.String(package, kGreeting, "en-US"), u"Hello");
  EXPECT_EQ(SetHiiString(package, kNewString, "en-US", u"New"), kLong + 1);
  EXPECT_EQ(SetHiiString(package, kGreeting, "ja-JP", u"No"), std::nullopt);
}

TEST_F(HiiStringsTest, AddingAStringEndsWhenEveryLanguageRefusesTheOthersId) {
  firmware.faults.FailAlways(Service::kSetString, EFI_NOT_FOUND);
  EXPECT_NE(AddStringAllLanguages(package, u"Disk"), std::nullopt);
  EXPECT_EQ(firmware.faults.calls(Service::kNewString), 2);
}

TEST_F(HiiStringsTest, AStringThatCannotBeReadIsNotCalledMissing) {
  std::u16string text;
  EXPECT_EQ(StringByIdIntoBuffer(package, 99, text), EFI_NOT_FOUND);
  firmware.faults.FailAlways(Service::kGetString, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(StringByIdIntoBuffer(package, kGreeting, text), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(text, u"");
}

// Tells of a string larger than any package holds.
EFI_STATUS EFIAPI BoastOfAString(EFI_HII_STRING_PROTOCOL*, const char*, EFI_HII_HANDLE,
                                 EFI_STRING_ID, char16_t*, size_t* size, EFI_FONT_INFO**) {
  *size = 2 * kLargestHiiPackage;
  return EFI_BUFFER_TOO_SMALL;
}

TEST_F(HiiStringsTest, TheSizeOfAStringIsHeldToWhatAPackageHolds) {
  LocateProtocol<EFI_HII_STRING_PROTOCOL>()->GetString = BoastOfAString;
  std::u16string text;
  const size_t largest = LargestAllocationDuring(
      [&] { EXPECT_TRUE(Failed(StringByIdIntoBuffer(package, kGreeting, text))); });
  EXPECT_EQ(text, u"");
  EXPECT_LT(largest, kLargestHiiPackage);
}

TEST_F(HiiStringsTest, AddingAStringThatALaterLanguageRefusesGivesTheFirstId) {
  const EFI_HII_HANDLE three =
      firmware.hii.Add(MakePackageList(Guid("5A0C3E91-7B24-4D6F-8E15-C9A2B7D04F63"),
                                       {MakeStringPackage({"en-US", {{1, u"English"}}}),
                                        MakeStringPackage({"fr-FR", {{1, u"Français"}}}),
                                        MakeStringPackage({"de-DE", {{1, u"Deutsch"}}})}));
  firmware.faults.FailAlways(Service::kSetString, EFI_NOT_FOUND);
  firmware.faults.FailNth(Service::kNewString, 3, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(AddStringAllLanguages(three, u"Disk"), EFI_STRING_ID{2});
  EXPECT_EQ(firmware.hii.String(three, 2, "en-US"), u"Disk");
}

TEST_F(HiiStringsTest, AFormattedTextReadsTheSameInEveryLanguage) {
  EXPECT_EQ(SetHiiStringFormat(package, kGreeting, u"%s: %d MHz", u"CPU", 4200), EFI_SUCCESS);
  for (const char* language : {"fr-FR", "en-US"}) {
    EXPECT_EQ(firmware.hii.String(package, kGreeting, language), u"CPU: 4200 MHz") << language;
  }
  EXPECT_EQ(SetHiiStringFormat(package, kGreeting, u"%s", std::u16string(3000, u'y')), EFI_SUCCESS);
  EXPECT_EQ(firmware.hii.String(package, kGreeting)->size(), kFormattedStringRoom - 1);
}

TEST_F(HiiStringsTest, AFormattedTextThatALanguageRefusesIsStillWrittenInTheOthers) {
  firmware.faults.FailNext(Service::kSetString, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(SetHiiStringFormat(package, kGreeting, u"%s", u"Fan"), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(firmware.faults.calls(Service::kSetString), 2);
  EXPECT_EQ(firmware.hii.String(package, kGreeting, "fr-FR"), u"Salut");
  EXPECT_EQ(firmware.hii.String(package, kGreeting, "en-US"), u"Fan");
  EXPECT_EQ(SetHiiStringFormat(package, 99, u"x"), EFI_NOT_FOUND);
  EXPECT_EQ(SetHiiStringFormat(reinterpret_cast<EFI_HII_HANDLE>(0x77), kGreeting, u"x"),
            EFI_NOT_FOUND);
}

const void* EFIAPI VersionRecord(size_t) { return "7.65.4321 2031"; }

// In every language of the package, whether or not the platform offers it.
TEST_F(HiiStringsTest, TheBoardsVersionIsPatchedIntoLinesThatHaveRoomForIt) {
  static FirmwareInformationProtocol information = {.GetRecord = VersionRecord};
  firmware.protocols.Provide(&information);
  for (const ByteView offered : {BytesOf("fr-FR"), BytesOf("fr-FR;en-US")}) {
    firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime, offered);
    LoadLanguageList();
    SetVersionStrings();
    UpdateVersionString();
    EXPECT_EQ(firmware.hii.String(package, kVersionLine, "en-US"),
              u"Version 7.65.4321. Copyright (C) 2031 ORVO")
        << offered.size();
    EXPECT_EQ(firmware.hii.String(package, kVersionLine, "fr-FR"), u"v1");
  }
}

TEST_F(HiiStringsTest, AStringIsSetInALanguageThatThePlatformDoesNotOffer) {
  firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime, BytesOf("fr-FR"));
  LoadLanguageList();
  EXPECT_EQ(SetStringAllLanguages(package, kUntranslated, u"Start"), kUntranslated);
  EXPECT_EQ(firmware.hii.String(package, kUntranslated, "en-US"), u"Start");
}

using GlyphsTest = FirmwareTest;

TEST_F(GlyphsTest, EachGlyphIsMeasuredOnceAndAFailureEndsTheText) {
  EXPECT_EQ(TextWidth(u"aba"), 57);
  EXPECT_EQ(TextCells(u"b語"), 3);
  EXPECT_EQ(firmware.faults.calls(Service::kGetGlyph), 3);
  firmware.faults.FailNext(Service::kGetGlyph, EFI_DEVICE_ERROR);
  EXPECT_EQ(TextCells(u"abca"), 2);
  firmware.faults.FailNext(Service::kGetGlyph, EFI_WARN_UNKNOWN_GLYPH);
  EXPECT_EQ(TextCells(u"日"), 1);
}

TEST_F(GlyphsTest, ARenderedTextIsCutToItsLine) {
  constexpr Pixel kInk = {.Red = 200};
  constexpr Pixel kPaper = {.Blue = 100};
  Bitmap image;
  ASSERT_EQ(RenderStringImage(u" a", kInk, kPaper, image), EFI_SUCCESS);
  ASSERT_EQ(image.width(), 2 * EFI_GLYPH_WIDTH);
  ASSERT_EQ(image.height(), EFI_GLYPH_HEIGHT);
  EXPECT_EQ(image.Row(0).back(), kInk);
  EXPECT_EQ(image.pixels().back(), kPaper);
}

// What the font protocol draws on a canvas of its own, cut to the first line.
Bitmap FirstLineOnFontsCanvas(const std::u16string& text, Pixel ink, Pixel paper) {
  EFI_HII_FONT_PROTOCOL* font = Hii().font;
  const EFI_FONT_DISPLAY_INFO colors{ink, paper};
  EFI_IMAGE_OUTPUT* canvas = nullptr;
  EFI_HII_ROW_INFO* rows = nullptr;
  size_t row_count = 0;
  font->StringToImage(font, EFI_HII_OUT_FLAG_WRAP, text.c_str(), &colors, &canvas, 0, 0, &rows,
                      &row_count, nullptr);
  Bitmap line = Bitmap::Allocate(rows->LineWidth, rows->LineHeight);
  for (size_t y = 0; y < line.height(); ++y) {
    std::copy_n(canvas->Bitmap + y * canvas->Width, line.width(), line.Row(y).begin());
  }
  FreeAndClear(&canvas->Bitmap);
  FreeAndClear(&canvas);
  FreeAndClear(&rows);
  return line;
}

TEST_F(GlyphsTest, EveryTextIsDrawnAsOnTheFontsOwnCanvas) {
  constexpr Pixel kInk = {.Green = 180};
  constexpr Pixel kPaper = {.Red = 30};
  const std::u16string kTexts[] = {
      u"Press DEL to enter setup", u"語 and a",
      std::u16string(99, u'w'),   // Just narrower than the font's canvas.
      std::u16string(130, u'w'),  // Wider, so that it wraps.
  };
  for (const std::u16string& text : kTexts) {
    Bitmap image;
    ASSERT_EQ(RenderStringImage(text, kInk, kPaper, image), EFI_SUCCESS);
    const Bitmap expected = FirstLineOnFontsCanvas(text, kInk, kPaper);
    ASSERT_EQ(image.width(), expected.width()) << text.size();
    ASSERT_EQ(image.height(), expected.height());
    EXPECT_TRUE(std::ranges::equal(image.pixels(), expected.pixels())) << text.size();
  }
}

void Exclaim(std::u16string& text) { text += u"!"; }
void Shorten(std::u16string& text) { text.resize(1); }

constexpr StringEdit kEdits[] = {{4, Shorten}, {2, Exclaim}};

std::optional<StringPackage> EditedStrings(ByteView list, size_t package) {
  const std::optional<std::vector<Bytes>> packages = SplitPackageList(list);
  if (!packages || package >= packages->size()) return std::nullopt;
  return ParseStringPackage((*packages)[package]);
}

using PackageEditTest = FirmwareTest;

TEST_F(PackageEditTest, EveryLanguageHasItsStringsEditedAndTheRestAsItWas) {
  const Bytes forms = MakePackage(EFI_HII_PACKAGE_FORMS, Bytes{1, 2, 3});
  const StringPackage french = {"fr-FR", {{1, u"Français"}, {4, u"Version %x"}, {9, u"Fin"}}};
  const StringPackage english = {
      "en-US", {{1, u"English"}, {2, u"Boot"}, {3, u"Keep"}, {4, u"Version %x"}, {9, u"End"}}};
  const Bytes list =
      MakePackageList(kPackage, {forms, MakeStringPackage(french), MakeStringPackage(english)});

  const PageBlock block = EditPackageListStrings(list, kEdits);
  ASSERT_TRUE(block);
  const Bytes edited = ToBytes(block.bytes());
  EXPECT_EQ(ByteReader(edited).Read<EFI_HII_PACKAGE_LIST_HEADER>().PackageLength, edited.size());
  const std::optional<std::vector<Bytes>> packages = SplitPackageList(edited);
  ASSERT_TRUE(packages);
  ASSERT_EQ(packages->size(), 3);
  EXPECT_EQ((*packages)[0], forms);
  const std::optional<StringPackage> edited_french = EditedStrings(edited, 1);
  const std::optional<StringPackage> edited_english = EditedStrings(edited, 2);
  ASSERT_TRUE(edited_french && edited_english);
  EXPECT_EQ(edited_french->language, "fr-FR");
  EXPECT_EQ(edited_french->texts,
            (std::map<EFI_STRING_ID, std::u16string>{{1, u"Français"}, {4, u"V"}, {9, u"Fin"}}));
  EXPECT_EQ(edited_english->texts,
            (std::map<EFI_STRING_ID, std::u16string>{
                {1, u"English"}, {2, u"Boot!"}, {3, u"Keep"}, {4, u"V"}, {9, u"End"}}));
  EXPECT_EQ(ToBytes(EditPackageListStrings(list, {}).bytes()), list);
}

// An English string package whose blocks are given.
Bytes EnglishBlocks(ByteView blocks) {
  constexpr uint32_t kHeaderSize = 52;  // Up to the language's terminator.
  ByteWriter body;
  body.U32(kHeaderSize).U32(kHeaderSize).Zeros(32).U16(1).Append(BytesOf("en-US"));
  return MakePackage(EFI_HII_PACKAGE_STRINGS, body.Append(blocks).bytes());
}

TEST_F(PackageEditTest, AListThatCannotBeWalkedSafelyIsNotEdited) {
  // The string blocks' types.
  constexpr uint8_t kScsu = 0x10;
  constexpr uint8_t kUcs2 = 0x14;
  constexpr uint8_t kSkip2 = 0x21;
  constexpr uint8_t kSkip1 = 0x22;
  constexpr uint8_t kEnd = 0x00;
  const auto list_of = [](const ByteWriter& blocks) {
    return MakePackageList(kPackage, {EnglishBlocks(blocks.bytes())});
  };
  const Bytes scsu_first =
      list_of(ByteWriter().U8(kScsu).Append(BytesOf("A")).U8(kUcs2).Utf16Z(u"B").U8(kEnd));
  EXPECT_FALSE(EditPackageListStrings(scsu_first, kEdits));

  // Past the last string to edit, any block is copied as it is.
  const Bytes scsu_last = list_of(ByteWriter()
                                      .U8(kSkip1)
                                      .U8(3)
                                      .U8(kUcs2)
                                      .Utf16Z(u"Version")
                                      .U8(kScsu)
                                      .Append(BytesOf("A"))
                                      .U8(kEnd));
  const PageBlock edited = EditPackageListStrings(scsu_last, kEdits);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited.size(), scsu_last.size() - 12);
  EXPECT_EQ(ToBytes(edited.bytes().last(8)), ToBytes(ByteView(scsu_last).last(8)));

  const Bytes unterminated = list_of(ByteWriter().U8(kSkip2).U16(1).U8(kUcs2).U16(u'B'));
  EXPECT_FALSE(EditPackageListStrings(unterminated, kEdits));
  for (const size_t cut : {size_t{3}, scsu_last.size() - 10}) {
    EXPECT_FALSE(EditPackageListStrings(ByteView(scsu_last).first(cut), kEdits)) << cut;
  }
}

using OwnPackageTest = FirmwareTest;

TEST_F(OwnPackageTest, TheVersionLinesAreFilledInAsTheyAreRegisteredSoThatTheEndOfPostWritesNone) {
  RegisterDriverStrings();
  for (const char* language :
       {"en-US", "fr-FR", "de-DE", "es-ES", "ru-RU", "ja-JP", "ko-KR", "zh-Hans", "zh-Hant"}) {
    for (const Text text : {Text::kVersionLine, Text::kSetupTitle}) {
      const std::optional<std::u16string> line =
          firmware.hii.String(OwnPackage(), StringId(text), language);
      ASSERT_TRUE(line) << language;
      EXPECT_EQ(line->find(u'%'), std::u16string::npos) << language;
      EXPECT_NE(line->find(u"2018"), std::u16string::npos) << language;
    }
  }
  EXPECT_EQ(firmware.hii.String(OwnPackage(), kVersionLine, "en-US"),
            u"Version 1.00.0100. Copyright (C) 2018 ORVO");
  const size_t reads = firmware.faults.calls(Service::kGetString);
  SetVersionStrings();
  EXPECT_EQ(firmware.faults.calls(Service::kGetString), reads);
  EXPECT_EQ(firmware.faults.calls(Service::kSetString), 0);
}

}  // namespace
}  // namespace orvo::test
